/*
 * Checks feedback e-mail addresses against one PCRE2 pattern and turns a TFeedback into the form
 * fields of a "feedback" request, which SendFeedback posts through PostToService. The caller
 * builds the fields with FeedbackFields, which calls ComposeFeedbackText, and then sends them. The
 * compiled pattern is the only shared state, and it is built on first use.
 */
#include "web/feedback.h"

// Must be defined before pcre2.h is included: it selects the 8-bit functions, which match the
// UTF-8 text that IsValidEmail builds.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "core/text.h"
#include "core/utf.h"

#include <memory>

namespace plenquor {
namespace {

constexpr char kEmailPattern[] = R"(^[a-zA-Z0-9_.+-]+@[a-zA-Z0-9-]+\.[a-zA-Z0-9-.]*[a-zA-Z0-9]+$)";

struct CodeDeleter {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

const pcre2_code* EmailPattern() {
    // A function-local static, so the pattern is compiled once, on the first call, even when
    // several threads call at once; it holds null if compilation fails.
    static const std::unique_ptr<pcre2_code, CodeDeleter> pattern = [] {
        int error = 0;
        PCRE2_SIZE offset = 0;
        return std::unique_ptr<pcre2_code, CodeDeleter>(pcre2_compile(
            reinterpret_cast<PCRE2_SPTR>(kEmailPattern), PCRE2_ZERO_TERMINATED, 0, &error, &offset, nullptr));
    }();
    return pattern.get();
}

} // namespace

bool IsValidEmail(std::u16string_view text) {
    const pcre2_code* pattern = EmailPattern();
    // A pattern that failed to compile rejects every address.
    if (pattern == nullptr) return false;
    const std::string subject = ToUtf8(text);
    const std::unique_ptr<pcre2_match_data, MatchDataDeleter> match(
        pcre2_match_data_create_from_pattern(pattern, nullptr));
    if (!match) return false;
    // PCRE2_NOTEMPTY refuses an empty match. pcre2_match answers a positive count on a match and a
    // negative code on no match or on an error, so both of those give false.
    const int result = pcre2_match(pattern, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0,
                                   PCRE2_NOTEMPTY, match.get(), nullptr);
    return result > 0;
}

std::u16string FeedbackChoiceText(std::u16string_view english, std::u16string_view shown) {
    std::u16string text(english);
    if (shown != english) text += u" (" + std::u16string(shown) + u")";
    return text;
}

std::u16string ComposeFeedbackText(const TFeedback& feedback) {
    std::u16string text;
    // With both toggles set, the text is likeText, CR, dislikeText, CR, then the message.
    if (feedback.like) text += feedback.likeText + u'\r';
    if (feedback.dislike) text += feedback.dislikeText + u'\r';
    return text + feedback.message;
}

TFormFields FeedbackFields(std::u16string_view appTitle, std::u16string_view appVersion,
                           const TFeedback& feedback) {
    TFormFields fields = ServiceRequestFields(u"feedback", appTitle, appVersion);
    fields.push_back({"feedback", ComposeFeedbackText(feedback)});
    if (!feedback.email.empty()) fields.push_back({"email", feedback.email});
    return fields;
}

bool SendFeedback(const std::string& feedbackAddress, const TFormFields& fields, TPostOptions options) {
    // options is a copy, so the caller's time-out is left as it was.
    options.timeoutMs = kFeedbackTimeoutMs;
    try {
        // Only an answer that trims to exactly "OK" counts, and a WebError from the exchange
        // becomes false.
        return TrimBlanks(PostToService(feedbackAddress, fields, options)) == u"OK";
    } catch (const WebError&) {
        return false;
    }
}

} // namespace plenquor
