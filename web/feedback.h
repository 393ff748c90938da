#pragma once
// What the feedback form sends and how it judges the service's answer.
#include "web/form_post.h"

#include <string>
#include <string_view>

namespace plenquor {

inline constexpr int kFeedbackTimeoutMs = 3000;
inline constexpr int kFeedbackMaxLength = 10000;  // characters of the message box
inline constexpr int kEmailMaxLength = 100;

// True when the whole text is an address as the feedback service takes it:
// "^[a-zA-Z0-9_.+-]+@[a-zA-Z0-9-]+\.[a-zA-Z0-9-.]*[a-zA-Z0-9]+$".
bool IsValidEmail(std::u16string_view text);

// The caption of a toggle panel as it is sent: the English caption, and
// when the panel shows a translation, the English one followed by the
// translation in parentheses.
std::u16string FeedbackChoiceText(std::u16string_view english, std::u16string_view shown);

struct TFeedback {
    bool like = false;              // "I like it!" selected
    std::u16string likeText;        // FeedbackChoiceText of that panel
    bool dislike = false;           // "I dislike it!" selected
    std::u16string dislikeText;
    std::u16string message;         // trimmed, not empty
    std::u16string email;           // trimmed, may be empty
};

// The feedback text: likeText + CR when like, dislikeText + CR when
// dislike, then the message.
std::u16string ComposeFeedbackText(const TFeedback& feedback);

// The fields of the "feedback" request; "email" only when an address is given.
TFormFields FeedbackFields(std::u16string_view appTitle, std::u16string_view appVersion,
                           const TFeedback& feedback);

// Posts the feedback to the service over HTTPS, once, with the feedback
// time-out (the options' own is not used). True when the service answered
// "OK" (blanks and line breaks around it ignored); false on any failure.
bool SendFeedback(const std::string& feedbackAddress, const TFormFields& fields, TPostOptions options = {});

} // namespace plenquor
