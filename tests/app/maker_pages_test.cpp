/*
 * Checks that the credits, uninstall and home page addresses are built on whatever host is given,
 * a host with a port too, each with its own scheme and path.
 */
#include "app/maker_pages.h"

#include <gtest/gtest.h>

namespace plenquor {
namespace {

TEST(MakerPages, AddressesOnTheServiceHost) {
    EXPECT_EQ(CreditsPageAddress("www.zantiv.example"),
              "https://www.zantiv.example/blog/credits-and-acknowledgements/");
    EXPECT_EQ(UninstallPageAddress("www.zantiv.example"),
              "http://www.zantiv.example/blog/how-to-uninstall-zantiv-software/");
    EXPECT_EQ(HomePageAddress("127.0.0.1:8080"), "https://127.0.0.1:8080/");
}

} // namespace
} // namespace plenquor
