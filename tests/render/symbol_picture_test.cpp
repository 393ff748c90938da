/*
 * Checks the batch path that builds a module bitmap from a text and saves it with a shared look. A
 * PNG saved row by row must match the whole composed picture written out. Four threads sharing one
 * look must write the same bytes as one thread. A name claimed by another file meanwhile is not
 * overwritten. A text too long for the look's level is refused when the bitmap is made. Items
 * spread over four formats by index, and a fixed red, partly transparent logo serve the
 * concurrency test.
 */
#include "render/symbol_picture.h"

#include "batch/unique_file_name.h"
#include "core/errors.h"
#include "core/text.h"
#include "render/logo.h"
#include "tests/support/picture_readers.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace plenquor {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// A red, half transparent logo, prepared as the window prepares it.
TSymbolLook LookWithLogo() {
    TSymbolLook look;
    look.color = 0x0000FF;
    look.level = TQRECLevel::H;
    look.size = {TSizeMode::kFixedSize, 240, 200, 10};
    look.logoRatio = 25;
    // 3 × 2 RGBA. The first channel is full, and alpha is i * 20 truncated to a byte: 0, 80, 160,
    // 240, 64 and 144 for i = 0, 4, … 20.
    TRgbaImage logo(3, 2);
    for (size_t i = 0; i < logo.pixels.size(); i += 4) {
        logo.pixels[i] = 255;
        logo.pixels[i + 3] = static_cast<uint8_t>(i * 20);
    }
    // 60 × 50 is 25% of the 240 × 200 output, matching logoRatio.
    look.scaledLogo = std::make_shared<const TScaledLogo>(ResizePngImage(logo, 60, 50));
    return look;
}

std::vector<std::u16string> Items() {
    std::vector<std::u16string> items;
    // Numbers that grow by 7919 and runs of 3 × i x's make texts of growing length, so the items
    // need symbols of different sizes.
    for (int i = 0; i < 24; ++i) items.push_back(u"Ticket " + DecimalText(i * 7919) + std::u16string(i * 3, u'x'));
    return items;
}

fs::path FileOf(const fs::path& folder, size_t item) {
    // The extension cycles with the index, so the 24 items cover each of the four formats six
    // times.
    static const char* const kExtensions[] = {".png", ".bmp", ".gif", ".jpg"};
    return folder / ("item " + std::to_string(item) + kExtensions[item % 4]);
}

// Saves every item into the folder, item i on thread i % threads.
void SaveAll(const TSymbolLook& look, const std::vector<std::u16string>& items, const fs::path& folder,
             int threads) {
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            // The atomic counter hands each index to exactly one thread. A thread stops once the
            // index it draws is past the last item.
            for (size_t i = next++; i < items.size(); i = next++)
                SavePicture(look, MakeModuleBitmap(look, items[i]), FileOf(folder, i), TCommit::kNoReplace);
        });
    }
    for (auto& worker : workers) worker.join();
}

// A PNG is saved row by row, never composed whole; its bytes are those of
// the whole composed picture written out, with and without a logo, at a
// fixed size and at pixels per module.
TEST(SymbolPicture, APngSavedRowByRowIsThePictureComposedWhole) {
    TSymbolLook perModule;
    // Pixels per module with no fixed width or height, so the picture size follows the symbol at 7
    // pixels a module.
    perModule.size = {TSizeMode::kPixelsPerModule, 0, 0, 7};
    TSymbolLook perModuleWithLogo = LookWithLogo();
    perModuleWithLogo.size = perModule.size;
    const TSymbolLook looks[] = {TSymbolLook(), LookWithLogo(), perModule, perModuleWithLogo};
    const TempFolder folder;
    for (const TSymbolLook& look : looks) {
        // A one-letter text, a mid-sized item and 900 x's give small, medium and large symbols
        // under each of the four looks.
        for (const std::u16string& text : {std::u16string(u"A"), Items()[5], std::u16string(900, u'x')}) {
            const TRgbImage bitmap = MakeModuleBitmap(look, text);
            SavePicture(look, bitmap, folder / "rows.png");
            WritePictureFile(ComposePicture(look, bitmap), folder / "whole.png", TPictureFormat::kPng);
            // The whole file's bytes are compared, not just the decoded pixels.
            EXPECT_EQ(folder.Read("rows.png"), folder.Read("whole.png"));
        }
    }
}

TEST(SymbolPicture, ThreadsSharingOneLookWriteTheFilesOneThreadWrites) {
    const TSymbolLook look = LookWithLogo();
    const std::vector<std::u16string> items = Items();
    const TempFolder alone;
    const TempFolder together;
    SaveAll(look, items, alone.path(), 1);
    SaveAll(look, items, together.path(), 4);
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string bytes = testing::ReadBytes(FileOf(alone.path(), i));
        EXPECT_FALSE(bytes.empty());
        // Files written concurrently must be byte for byte those written by one thread, for every
        // format.
        EXPECT_EQ(testing::ReadBytes(FileOf(together.path(), i)), bytes);
    }
    // And the picture is the one the text asks for.
    const testing::DecodedPicture png = testing::ReadPngFile(FileOf(together.path(), 0));
    // Item 0 is a PNG, so its decoded pixels can be compared exactly with the picture rendered
    // from the text.
    EXPECT_EQ(png.rgb, RenderPicture(look, items[0]).pixels);
}

TEST(SymbolPicture, ANameTakenAfterItWasChosenIsNotOverwritten) {
    const TempFolder folder;
    const TSymbolLook look = LookWithLogo();
    const TRgbImage bitmap = MakeModuleBitmap(look, u"late comer");
    // The name is free at this point, so UniqueFileName returns it unchanged.
    const fs::path chosen = UniqueFileName(folder / "Output 1.png");
    ASSERT_EQ(chosen, folder / "Output 1.png");
    folder.Write("Output 1.png", "someone else's picture");  // appears meanwhile

    // kNoReplace refuses the now-taken name: the other file keeps its bytes, and no second entry
    // is left.
    EXPECT_THROW(SavePicture(look, bitmap, chosen, TCommit::kNoReplace), FileExistsError);
    EXPECT_EQ(folder.Read("Output 1.png"), "someone else's picture");
    EXPECT_EQ(folder.EntryCount(), 1u);

    // The next free name takes the picture.
    const fs::path next = UniqueFileName(chosen);
    SavePicture(look, bitmap, next, TCommit::kNoReplace);
    EXPECT_EQ(testing::ReadPngFile(next).rgb, ComposePicture(look, bitmap).pixels);
}

TEST(SymbolPicture, TextsThatDoNotFitAreRefusedBeforeAnyPicture) {
    const TSymbolLook look = LookWithLogo();  // level H holds at most 1273 bytes
    // One byte over the limit throws DataTooLongError when the bitmap is made, before any
    // composing or file writing. Exactly the limit still fits.
    EXPECT_THROW(MakeModuleBitmap(look, std::u16string(1274, u'a')), DataTooLongError);
    EXPECT_NO_THROW(MakeModuleBitmap(look, std::u16string(1273, u'a')));
}

} // namespace
} // namespace plenquor
