/*
 * Tests the platform helpers that turn locale names into numeric language ids and into locale
 * names, pick the interface language and the settings folder from the environment, decide whether
 * a display exists and find the running program's folder. The tests that read the environment use
 * the EnvironmentTest fixture. It clears the locale, config and home variables before each test
 * and restores them after, so each test starts with none set and leaves the process as it found
 * it.
 */
#include "app/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace plenquor {
namespace {

namespace fs = std::filesystem;

// Language and territory match without regard to case and may be joined by "_" or "-". A codeset
// after "." is ignored, and so is an "@" modifier unless it selects another id, as "@latin" does
// for sr_RS. A territory missing from the table gives the language's main id. "C", "POSIX" and
// empty give the same id as en_US, and an unknown language gives 0.
TEST(LanguageIdFromLocale, Table) {
    struct Case { const char* locale; std::uint16_t expected; };
    const Case cases[] = {
        {"de_DE.UTF-8", 1031},
        {"de_DE", 1031},
        {"de_AT.UTF-8", 3079},
        {"de_CH.utf8", 2055},
        {"de_AT@euro", 3079},
        {"de-LU", 4103},
        {"DE_de", 1031},            // case of both fields ignored
        {"de_BE.UTF-8", 1031},      // territory not in the table: the language's main one
        {"de", 1031},
        {"fr_FR.UTF-8", 1036},
        {"fr_CA.UTF-8", 3084},
        {"fr_BE", 2060},
        {"en_US.UTF-8", 1033},
        {"en_GB.UTF-8", 2057},
        {"es_ES.UTF-8", 3082},
        {"es_MX", 2058},
        {"pt_BR.UTF-8", 1046},
        {"pt_PT.UTF-8", 2070},
        {"tr_TR.UTF-8", 1055},
        {"zh_CN.UTF-8", 2052},
        {"zh_TW.UTF-8", 1028},
        {"sr_RS.UTF-8", 10266},
        {"sr_RS.UTF-8@latin", 9242},
        {"C", 1033},
        {"C.UTF-8", 1033},
        {"POSIX", 1033},
        {"", 1033},
        {"xx_YY.UTF-8", 0},
        {"klingon", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(LanguageIdFromLocale(c.locale), c.expected);
    }
}

class EnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each variable's old value, or its absence, is saved before it is unset, so TearDown can
        // tell a variable that was set empty from one that was not there.
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
            ::unsetenv(name);
        }
    }
    void TearDown() override {
        // A saved value is set back, overwriting whatever the test set, and a variable that was
        // absent is removed again.
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name, value->c_str(), 1); else ::unsetenv(name);
        }
    }
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG", "XDG_CONFIG_HOME", "HOME"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(EnvironmentTest, UserUiLanguageIdReadsLcAllThenLcMessagesThenLang) {
    // With all three unset the id is 1033, as for the "C" locale. Each variable set later
    // overrides the ones after it in the order, and an LC_ALL set to empty is passed over.
    EXPECT_EQ(UserUiLanguageId(), 1033);
    ::setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(UserUiLanguageId(), 1031);
    ::setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    EXPECT_EQ(UserUiLanguageId(), 1036);
    ::setenv("LC_ALL", "", 1);  // empty counts as unset
    EXPECT_EQ(UserUiLanguageId(), 1036);
    ::setenv("LC_ALL", "tr_TR.UTF-8", 1);
    EXPECT_EQ(UserUiLanguageId(), 1055);
}

TEST_F(EnvironmentTest, ApplicationDataFolderFollowsXdgConfigHomeThenHome) {
    // The first argument is used only when it is an absolute path; relative, empty or null fall
    // back to ".config" under the home path. The call without arguments reads XDG_CONFIG_HOME and
    // HOME from the environment.
    EXPECT_EQ(ApplicationDataFolder("/x/config", "/home/u"), fs::path("/x/config"));
    EXPECT_EQ(ApplicationDataFolder("relative/config", "/home/u"), fs::path("/home/u/.config"));
    EXPECT_EQ(ApplicationDataFolder("", "/home/u"), fs::path("/home/u/.config"));
    EXPECT_EQ(ApplicationDataFolder(nullptr, "/home/u"), fs::path("/home/u/.config"));
    EXPECT_TRUE(ApplicationDataFolder(nullptr, nullptr).is_absolute());  // from the user database

    ::setenv("HOME", "/home/v", 1);
    EXPECT_EQ(ApplicationDataFolder(), fs::path("/home/v/.config"));
    ::setenv("XDG_CONFIG_HOME", "/etc/xdg-user", 1);
    EXPECT_EQ(ApplicationDataFolder(), fs::path("/etc/xdg-user"));
}

// A non-empty Qt platform name decides alone: "offscreen" and "minimal", even with options after a
// colon, mean no display, and any other name means one. Only when that name is unset or empty does
// a non-empty DISPLAY or WAYLAND value count.
TEST(HasDisplay, AQtPlatformThatShowsNothingIsNoDisplay) {
    const struct {
        const char* display;
        const char* wayland;
        const char* qtPlatform;
        bool expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, false},
        {"", "", "", false},
        {":0", nullptr, nullptr, true},
        {nullptr, "wayland-0", nullptr, true},
        {":0", nullptr, "offscreen", false},       // named outright, it decides
        {":0", nullptr, "minimal", false},
        {nullptr, nullptr, "offscreen:size=800x600", false},
        {nullptr, nullptr, "xcb", true},
        {nullptr, nullptr, "eglfs", true},         // a screen without X or Wayland
        {":0", nullptr, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.display ? c.display : "-") + " " + (c.wayland ? c.wayland : "-") + " " +
                     (c.qtPlatform ? c.qtPlatform : "-"));
        EXPECT_EQ(HasDisplay(c.display, c.wayland, c.qtPlatform), c.expected);
    }
}

TEST(ExecutableFolder, IsTheFolderOfThisTestProgram) {
    // The test program is built as test_app, so its own folder must hold that file.
    const fs::path folder = ExecutableFolder();
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_TRUE(fs::exists(folder / "test_app"));
}

// Language and territory are joined by a hyphen, the codeset and modifier are dropped, and a
// numeric region is kept. A locale without a territory, "C" and "POSIX" among them, gives "xx".
TEST(LocaleNameOf, JoinsLanguageAndCountry) {
    struct Case {
        const char* locale;
        std::u16string name;
    };
    const Case cases[] = {{"de_DE.UTF-8", u"de-DE"}, {"en_US", u"en-US"}, {"fr_CA@euro", u"fr-CA"},
                          {"es_419.UTF-8", u"es-419"}, {"C", u"xx"}, {"POSIX", u"xx"}, {"de", u"xx"}, {"", u"xx"}};
    for (const Case& c : cases) EXPECT_EQ(LocaleNameOf(c.locale), c.name) << c.locale;
}

} // namespace
} // namespace plenquor
