#pragma once
// Every English text that the windows and messages pass through
// TranslateText, in one table: the windows name a text by its entry, and
// the language files are checked against the table.
#include <cstddef>
#include <iterator>
#include <string_view>

namespace plenquor {

enum class TUiText {
    kRestartApplication, kConfirmation, kYes, kNo,
    kWarning,
    kUpdateAvailable, kClickToDownload,
    kFeedback, kFeedbackWelcome, kFeedbackQuestion,
    kIncludeMyEmail, kSend, kILikeIt, kIDislikeIt, kSuccess,
    kFeedbackReceived, kThankYou, kFailure,
    kFeedbackNotDelivered, kTryAgainLater,
    kInvalidEmail, kDiscardFeedback,
    kAboutTitle, kOk, kInfo, kAcknowledgements, kHowToUninstall, kLicenseButton,
    kLicense, kFileNotFound,
    // "Customize Output Filename"
    kCustomizeOutputFilename, kKeywords, kPreview, kCancel,
    // The Wi-Fi and vCard composer
    kWifi, kVCard, kSsid, kHidden, kPassword, kEncryption, kNoEncryption,
    kFirstName, kLastName, kMobile, kPhone, kFax, kEmail, kWebsite, kCompany, kJobTitle,
    kStreet, kCity, kState, kCountry, kZip, kSaveVCardAsCsv, kAdd, kClose,
    kNetworkNameNeeded,
    kCount,
};

// The English texts in the order of TUiText.
inline constexpr std::u16string_view kUiTexts[] = {
    u"Restart Application?", u"Confirmation", u"Yes", u"No",
    u"WARNING",
    u"UPDATE AVAILABLE", u"Click to download",
    u"feedback", u"We would really appreciate your feedback.", u"What did you like or dislike?",
    u"Include my e-mail:", u"Send", u"I like it!", u"I dislike it!", u"Success",
    u"Your feedback is received.", u"Thank you!", u"Failure",
    u"Something went wrong. Your feedback could not be delivered.", u"Please try again later.",
    u"Invalid e-mail address!", u"Discard the feedback you have written?",
    u"About %s", u"OK", u"Info", u"Acknowledgements...", u"How to uninstall...", u"License...",
    u"License", u"File not found!",
    u"Customize Output Filename", u"Keywords:", u"Preview", u"Cancel",
    u"Wi-Fi", u"vCard", u"SSID:", u"Hidden", u"Password:", u"Encryption:", u"None",
    u"First Name:", u"Last Name:", u"Mobile:", u"Phone:", u"Fax:", u"E-mail:", u"Website:", u"Company:", u"Title:",
    u"Street:", u"City:", u"State:", u"Country:", u"ZIP:", u"Save vCard as CSV...", u"Add", u"Close",
    u"Enter the name of the network (SSID).",
};
static_assert(std::size(kUiTexts) == static_cast<std::size_t>(TUiText::kCount), "one text for every entry");

constexpr std::u16string_view UiText(TUiText text) { return kUiTexts[static_cast<std::size_t>(text)]; }

} // namespace plenquor
