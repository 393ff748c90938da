/*
 * Tests the feedback path, from checking a reply address, through composing the message and its
 * form fields, to posting it and judging the service's reply. The composed text joins the chosen
 * like or dislike line to the user's message with a single CR. The fields are checked through
 * EncodeFormFields, so their order and encoding both show. SendFeedback runs once against a
 * loopback TLS server for each possible reply, and once against a server that speaks only plain
 * HTTP.
 */
#include "web/feedback.h"

#include "tests/support/loopback_server.h"

#include <gtest/gtest.h>

namespace plenquor {
namespace {

TEST(IsValidEmail, FollowsTheServicePattern) {
    struct Case {
        std::u16string address;
        bool valid;
    };
    const Case cases[] = {
        {u"jane.doe+qr@example.com", true},
        {u"a_b-c@mail-host.co.uk", true},
        {u"x@y.z9", true},
        {u"x@y.-a", true},  // the domain's last part may hold "-" and "." before its end
        {u"jane@localhost", false},      // no "." after the "@"
        {u"jane doe@example.com", false},
        {u"jane@example.com-", false},   // ends with "-"
        {u"jane@example.", false},
        {u"jane@@example.com", false},
        {u"@example.com", false},
        {u"jäne@example.com", false},
        {u"jane@exa_mple.com", false},
        {u"", false},
    };
    for (const Case& c : cases) {
        // The address is narrowed to bytes only to name the failing case in the message.
        EXPECT_EQ(IsValidEmail(c.address), c.valid) << std::string(c.address.begin(), c.address.end());
    }
}

TEST(ComposeFeedbackText, SendsTheEnglishChoiceWithItsTranslation) {
    TFeedback feedback{.like = true,
                       .likeText = FeedbackChoiceText(u"I like it!", u"I like it!"),
                       .dislike = false,
                       .dislikeText = FeedbackChoiceText(u"I dislike it!", u"I dislike it!"),
                       .message = u"Fast.\r\nThanks",
                       .email = u""};
    // The message keeps its own CR LF; only the join between the choice and the message is a lone
    // CR.
    EXPECT_EQ(ComposeFeedbackText(feedback), u"I like it!\rFast.\r\nThanks");

    // FeedbackChoiceText takes the English text and its translation: equal texts give one copy,
    // different ones add the translation in brackets.
    feedback.likeText = FeedbackChoiceText(u"I like it!", u"Gefällt mir!");
    EXPECT_EQ(ComposeFeedbackText(feedback), u"I like it! (Gefällt mir!)\rFast.\r\nThanks");

    feedback.like = false;
    feedback.dislike = true;
    EXPECT_EQ(ComposeFeedbackText(feedback), u"I dislike it!\rFast.\r\nThanks");
}

TEST(FeedbackFields, LeaveOutAnEmptyAddress) {
    TFeedback feedback{.like = true, .likeText = u"I like it!", .dislike = false, .dislikeText = u"",
                       .message = u"Good", .email = u"a@b.cd"};
    // Fields go in the order cmd, appname, version, feedback, email, and the email field is left
    // out when the address is empty.
    EXPECT_EQ(EncodeFormFields(FeedbackFields(u"ZANTIV - Plenquor", u"1.0", feedback)),
              "cmd=feedback&appname=ZANTIV+-+Plenquor&version=1.0&feedback=I+like+it%21%0DGood&email=a%40b.cd");
    feedback.email.clear();
    EXPECT_EQ(EncodeFormFields(FeedbackFields(u"ZANTIV - Plenquor", u"1.0", feedback)),
              "cmd=feedback&appname=ZANTIV+-+Plenquor&version=1.0&feedback=I+like+it%21%0DGood");
}

TEST(SendFeedback, SucceedsOnlyWhenTheServiceSaysOk) {
    struct Case {
        std::string answer;
        bool received;
    };
    // Blanks and line breaks around OK are accepted, but other letter case and any further words
    // are not.
    const Case cases[] = {{"OK", true}, {" \r\nOK\r\n", true}, {"ok", false}, {"OK then", false}, {"", false}};
    const testing::TTrustedTls tls;
    for (const Case& c : cases) {
        testing::TLoopbackServer server(testing::TLoopbackAnswer{200, c.answer}, tls.Identity());
        EXPECT_EQ(SendFeedback(server.Address(), {{"cmd", u"feedback"}}, {.certificateAuthorities = tls.Authorities()}),
                  c.received)
            << c.answer;
        // Each case reaches the server exactly once, so a refused reply still counts as a sent
        // request.
        EXPECT_EQ(server.Bodies().size(), 1u);
    }

    testing::TLoopbackServer plain(testing::TLoopbackAnswer{200, "OK"});
    // SendFeedback takes a bare host address and goes over HTTPS itself, so the plain listener
    // never receives a body.
    EXPECT_FALSE(SendFeedback(plain.Address(), {{"cmd", u"feedback"}}, {.certificateAuthorities = tls.Authorities()}))
        << "a service that speaks only plain HTTP";
    EXPECT_TRUE(plain.Bodies().empty());
}

} // namespace
} // namespace plenquor
