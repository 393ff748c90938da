#include "web/form_post.h"

#include "tests/support/loopback_server.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace plenquor {
namespace {

using testing::TLoopbackAnswer;
using testing::TLoopbackServer;

TEST(EncodeFormFields, EncodesAsBrowsersDo) {
    struct Case {
        std::u16string value;
        std::string encoded;
    };
    const Case cases[] = {
        {u"", "k="},
        {u"two words", "k=two+words"},
        {u"kept *-._ and 09AZaz", "k=kept+*-._+and+09AZaz"},
        {u"a&b=c+d%e/f?", "k=a%26b%3Dc%2Bd%25e%2Ff%3F"},
        {u"Grüße €", "k=Gr%C3%BC%C3%9Fe+%E2%82%AC"},
        {u"line\r\nbreak", "k=line%0D%0Abreak"},
    };
    for (const Case& c : cases) EXPECT_EQ(EncodeFormFields({{"k", c.value}}), c.encoded);
    EXPECT_EQ(EncodeFormFields(ServiceRequestFields(u"check", u"ZANTIV - Plenquor", u"1.0")),
              "cmd=check&appname=ZANTIV+-+Plenquor&version=1.0");
}

TEST(PostForm, PostsTheFormAndAnswersTheText) {
    TLoopbackServer server(TLoopbackAnswer{200, "<version>1.1</version>\r\n"});
    const std::u16string answer = PostForm("http://" + server.Address(), {{"a", u"1"}, {"b", u"x y"}}, {});
    EXPECT_EQ(answer, u"<version>1.1</version>\r\n");
    EXPECT_EQ(server.Bodies(), std::vector<std::string>{"a=1&b=x+y"});
}

TEST(PostForm, DecodesTheAnswerWithTheCharacterSetItDeclares) {
    struct Case {
        std::string contentType;
        std::string body;
        std::u16string text;
    };
    const Case cases[] = {
        {"text/plain; charset=ISO-8859-1", "gr\xFC\xDF", u"grüß"},
        {"text/plain; charset=\"windows-1252\"", "\x80", u"€"},
        {"text/plain; charset=UTF-8", "gr\xC3\xBC\xC3\x9F", u"grüß"},
        {"text/plain", "gr\xC3\xBC\xC3\x9F", u"grüß"},
        {"text/plain; charset=no-such-set", "ok", u"ok"},
    };
    for (const Case& c : cases) {
        TLoopbackServer server(TLoopbackAnswer{200, c.body, c.contentType});
        EXPECT_EQ(PostForm("http://" + server.Address(), {}, {}), c.text) << c.contentType;
    }
}

TEST(PostForm, RaisesOnWhatIsNoUsableAnswer) {
    TLoopbackServer notFound(TLoopbackAnswer{404, "<version>9.9</version>\n<url>http://x/</url>\n"});
    EXPECT_THROW(PostForm("http://" + notFound.Address(), {}, {}), WebError) << "an error status over plain HTTP";

    TLoopbackServer huge(TLoopbackAnswer{200, std::string(kMaxAnswerBytes + 1, 'x')});
    EXPECT_THROW(PostForm("http://" + huge.Address(), {}, {}), WebError) << "an answer past 64 KB";
    TLoopbackServer justFits(TLoopbackAnswer{200, std::string(kMaxAnswerBytes, 'x')});
    EXPECT_EQ(PostForm("http://" + justFits.Address(), {}, {}).size(), kMaxAnswerBytes);

    testing::TSilentServer silent;
    EXPECT_THROW(PostForm("http://" + silent.Address(), {}, {.timeoutMs = 300}), WebError) << "no answer";

    const std::atomic<bool> cancelled{true};
    EXPECT_THROW(PostForm("http://" + silent.Address(), {}, {.timeoutMs = 60000, .cancelled = &cancelled}), WebError);
    EXPECT_THROW(PostForm("ftp://" + notFound.Address(), {}, {}), WebError) << "only http and https";
}

TEST(PostForm, VerifiesTheServerOverHttpsAndTakesAnAnswerOfAnyStatus) {
    testing::TempFolder folder;
    const testing::TTlsIdentity identity = testing::TTlsIdentity::MakeFor127001(folder.path());
    TLoopbackServer server(TLoopbackAnswer{404, "Not here\r\nat all\r\n"}, &identity);
    const std::string address = "https://" + server.Address();

    EXPECT_THROW(PostForm(address, {{"a", u"1"}}, {.timeoutMs = 3000}), WebError)
        << "a certificate that no trusted authority signed";
    EXPECT_TRUE(server.Bodies().empty());

    const TPostOptions trusting{.timeoutMs = 3000, .certificateAuthorities = identity.certificate.string()};
    EXPECT_EQ(PostForm(address, {{"a", u"1"}}, trusting), u"Not here\r\nat all\r\n")
        << "over HTTPS an error page is the answer";
    ASSERT_EQ(server.Bodies(), std::vector<std::string>{"a=1"});
    EXPECT_EQ(server.Header(0, "Connection"), "close");
}

TEST(PostToService, FallsBackToPlainHttpWhenHttpsFails) {
    // Nothing speaks TLS on the port: the HTTPS attempt fails and the same
    // form goes once more over plain HTTP.
    TLoopbackServer server(TLoopbackAnswer{200, "OK"});
    const auto answer = PostToService(server.Address(), {{"cmd", u"feedback"}}, {.timeoutMs = 3000});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->text, u"OK");
    EXPECT_TRUE(answer->overPlainHttp);
    EXPECT_EQ(server.Bodies(), std::vector<std::string>{"cmd=feedback"});

    testing::TSilentServer silent;
    EXPECT_FALSE(PostToService(silent.Address(), {}, {.timeoutMs = 200})) << "both attempts time out";
}

} // namespace
} // namespace plenquor
