/*
 * Tests the form encoding and the HTTPS post that the web services share. EncodeFormFields is
 * compared with fixed strings: a space becomes plus, letters, digits and the marks *-._ are kept,
 * and everything else is percent-encoded in upper-case hex, non-ASCII as UTF-8 bytes. The
 * ServicePost fixture gives each test its own trusted TLS identity, which loopback servers present
 * and which Trusting adds to the post options. The tests then check how PostForm decodes answers,
 * which answers raise WebError, and that neither PostForm nor PostToService sends a body without a
 * verified certificate.
 */
#include "web/form_post.h"

#include "tests/support/loopback_server.h"

#include <gtest/gtest.h>

#include <functional>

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
    // Every case uses the single key k, so only the value's encoding varies.
    for (const Case& c : cases) EXPECT_EQ(EncodeFormFields({{"k", c.value}}), c.encoded);
    // ServiceRequestFields gives cmd, appname and version in that order, the same leading fields
    // as the feedback and update-check bodies.
    EXPECT_EQ(EncodeFormFields(ServiceRequestFields(u"check", u"ZANTIV - Plenquor", u"1.0")),
              "cmd=check&appname=ZANTIV+-+Plenquor&version=1.0");
}

// The services are reached over HTTPS only: each test serves them with a
// certificate of its own and trusts it.
class ServicePost : public ::testing::Test {
protected:
    // Options are taken by value so a test can set a timeout or a cancel flag and still have the
    // fixture's authorities added.
    TPostOptions Trusting(TPostOptions options = {}) const {
        options.certificateAuthorities = FTls.Authorities();
        return options;
    }
    // Address() gives host and port without a scheme: PostForm needs one added, PostToService does
    // not.
    std::string Https(const TLoopbackServer& server) const { return "https://" + server.Address(); }

    testing::TTrustedTls FTls;
};

TEST_F(ServicePost, PostsTheFormAndAnswersTheText) {
    TLoopbackServer server(TLoopbackAnswer{200, "<version>1.1</version>\r\n"}, FTls.Identity());
    const std::u16string answer = PostForm(Https(server), {{"a", u"1"}, {"b", u"x y"}}, Trusting());
    EXPECT_EQ(answer, u"<version>1.1</version>\r\n");
    EXPECT_EQ(server.Bodies(), std::vector<std::string>{"a=1&b=x+y"});
    // The request asks the server to close the connection after the answer.
    EXPECT_EQ(server.Header(0, "Connection"), "close");
}

TEST_F(ServicePost, DecodesTheAnswerWithTheCharacterSetItDeclares) {
    struct Case {
        std::string contentType;
        std::string body;
        std::u16string text;
    };
    // A declared charset, quoted or not, decides the decoding; without one the body is read as
    // UTF-8, and an unknown one does not make the post fail.
    const Case cases[] = {
        {"text/plain; charset=ISO-8859-1", "gr\xFC\xDF", u"grüß"},
        {"text/plain; charset=\"windows-1252\"", "\x80", u"€"},
        {"text/plain; charset=UTF-8", "gr\xC3\xBC\xC3\x9F", u"grüß"},
        {"text/plain", "gr\xC3\xBC\xC3\x9F", u"grüß"},
        {"text/plain; charset=no-such-set", "ok", u"ok"},
    };
    for (const Case& c : cases) {
        TLoopbackServer server(TLoopbackAnswer{200, c.body, c.contentType}, FTls.Identity());
        EXPECT_EQ(PostForm(Https(server), {}, Trusting()), c.text) << c.contentType;
    }
}

TEST_F(ServicePost, TakesAnAnswerOfAnyStatus) {
    TLoopbackServer server(TLoopbackAnswer{404, "Not here\r\nat all\r\n"}, FTls.Identity());
    // PostForm does not judge the HTTP status; the caller judges the text, so an error page comes
    // back as its body.
    EXPECT_EQ(PostForm(Https(server), {{"a", u"1"}}, Trusting()), u"Not here\r\nat all\r\n");
}

TEST_F(ServicePost, RaisesOnWhatIsNoUsableAnswer) {
    // kMaxAnswerBytes is itself allowed: one byte more raises, exactly that many is returned
    // whole.
    TLoopbackServer huge(TLoopbackAnswer{200, std::string(kMaxAnswerBytes + 1, 'x')}, FTls.Identity());
    EXPECT_THROW(PostForm(Https(huge), {}, Trusting()), WebError) << "an answer past 64 KB";
    TLoopbackServer justFits(TLoopbackAnswer{200, std::string(kMaxAnswerBytes, 'x')}, FTls.Identity());
    EXPECT_EQ(PostForm(Https(justFits), {}, Trusting()).size(), kMaxAnswerBytes);

    testing::TSilentServer silent;
    // A server that accepts but never answers must raise once timeoutMs has passed.
    EXPECT_THROW(PostForm("https://" + silent.Address(), {}, Trusting({.timeoutMs = 300})), WebError) << "no answer";

    // The flag is already set, so the post must raise WebError even with a timeout of a minute.
    const std::atomic<bool> cancelled{true};
    EXPECT_THROW(PostForm("https://" + silent.Address(), {}, Trusting({.timeoutMs = 60000, .cancelled = &cancelled})),
                 WebError)
        << "abandoned";
}

// Whoever sits between the program and the service must neither read the
// request nor make up the answer: no plain HTTP, no unverified certificate,
// and no second try another way.
TEST_F(ServicePost, NeverPostsWithoutAVerifiedCertificate) {
    TLoopbackServer plain(TLoopbackAnswer{200, "OK"});
    TLoopbackServer untrusted(TLoopbackAnswer{200, "OK"}, FTls.Identity());
    struct Case {
        const char* why;
        std::function<std::u16string()> post;
        const TLoopbackServer& listener;
    };
    // Each way must raise WebError and leave its listener without a body: http in either case,
    // another scheme, a bare address to a plain server, and a TLS server whose certificate no
    // authority in the options signed, since those options name none.
    const Case cases[] = {
        {"an http:// address", [&] { return PostForm("http://" + plain.Address(), {}, Trusting()); }, plain},
        {"an HTTP:// address", [&] { return PostForm("HTTP://" + plain.Address(), {}, Trusting()); }, plain},
        {"another scheme", [&] { return PostForm("ftp://" + plain.Address(), {}, Trusting()); }, plain},
        {"a service that speaks only plain HTTP", [&] { return PostToService(plain.Address(), {}, Trusting()); },
         plain},
        {"a certificate no trusted authority signed",
         [&] { return PostToService(untrusted.Address(), {}, {.timeoutMs = 3000}); }, untrusted},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(c.post(), WebError) << c.why;
        EXPECT_TRUE(c.listener.Bodies().empty()) << c.why;
    }
}

TEST_F(ServicePost, AServiceAddressGoesOverHttps) {
    TLoopbackServer server(TLoopbackAnswer{200, "OK"}, FTls.Identity());
    EXPECT_EQ(PostToService(server.Address(), {{"cmd", u"feedback"}}, Trusting()), u"OK");
    EXPECT_EQ(server.Bodies(), std::vector<std::string>{"cmd=feedback"});
}

} // namespace
} // namespace plenquor
