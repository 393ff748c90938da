// The label catalogue over the installed template database (glabels-data,
// which scripts/install-deps installs) and over small folders of its own.
#include "labels/label_catalogue.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <set>
#include <string>

namespace plenquor {
namespace {

namespace fs = std::filesystem;

const TLabelCatalogue& Database() {
    static const TLabelCatalogue catalogue({PLENQUOR_LABEL_TEMPLATE_FOLDER});
    return catalogue;
}

// Every geometry of the database loads, lies on its page, and keeps its
// labels apart; only CD labels are left out.
TEST(LabelCatalogue, OffersEveryInstalledGeometryButCds) {
    const TLabelCatalogue& catalogue = Database();
    ASSERT_TRUE(catalogue.HasDatabase()) << "glabels-data is not installed";
    EXPECT_TRUE(catalogue.Problems().empty()) << catalogue.Problems().front();
    std::set<std::string> brands;
    int round = 0, elliptical = 0;
    for (const TLabelProduct& product : catalogue.Products()) {
        SCOPED_TRACE(product.Name());
        brands.insert(product.brand);
        EXPECT_TRUE(product.layout.FitsPage(kMakersRoundingMm));
        EXPECT_TRUE(product.layout.LabelsApart(kMakersRoundingMm));
        EXPECT_GT(product.layout.LabelsPerSheet(), 0);
        round += product.layout.shape == TLabelShape::kRound;
        elliptical += product.layout.shape == TLabelShape::kEllipse;
    }
    // Besides CDs, only what a maker's rounding cannot explain, and
    // templates the files spell wrong, each said with its file and line.
    std::map<std::string, int> reasons;
    for (const TRefusedTemplate& refused : catalogue.Refused()) {
        const bool faulty = refused.why.find(".xml:") != std::string::npos;
        ++reasons[faulty ? "a fault in its file" : refused.why];
        if (refused.why != "CD labels are not offered") std::cout << refused.name << ": " << refused.why << "\n";
    }
    for (const auto& [why, count] : reasons) std::cout << count << " refused: " << why << "\n";
    EXPECT_GT(reasons["CD labels are not offered"], 50);
    EXPECT_LT(catalogue.Refused().size(), 200u);
    EXPECT_GT(catalogue.Products().size(), 1000u);
    EXPECT_GE(brands.size(), 30u);
    EXPECT_GT(round, 0);
    EXPECT_GT(elliptical, 0);
    std::cout << catalogue.Products().size() << " products of " << brands.size() << " brands (" << round
              << " round, " << elliptical << " elliptical); " << catalogue.Refused().size() << " refused\n";
}

// Where the built-in table and the database both have a product, the
// database's geometry holds; the two agree to the makers' rounding.
TEST(LabelCatalogue, TheDatabaseWinsOverTheBuiltInTable) {
    const TLabelCatalogue& catalogue = Database();
    std::set<std::string> fromDatabase;
    for (const TLabelProduct& builtIn : BuiltInLabelProducts()) {
        SCOPED_TRACE(builtIn.Name());
        const TProductSearch found = catalogue.Find(builtIn.Name());
        ASSERT_NE(found.product, nullptr);
        if (found.product->builtIn) continue;  // not in the database: the built-in product stands
        fromDatabase.insert(builtIn.Name());
        const std::vector<TRectMm> ours = builtIn.layout.Labels();
        const std::vector<TRectMm> theirs = found.product->layout.Labels();
        ASSERT_EQ(ours.size(), theirs.size());
        double worst = 0;
        for (std::size_t i = 0; i < ours.size(); ++i) {
            const double dx = ours[i].left + ours[i].width / 2 - (theirs[i].left + theirs[i].width / 2);
            const double dy = ours[i].top + ours[i].height / 2 - (theirs[i].top + theirs[i].height / 2);
            worst = std::max(worst, std::hypot(dx, dy));
        }
        EXPECT_LT(worst, 1.5);
        std::cout << builtIn.Name() << ": label centres differ by up to " << worst << " mm; the database's hold\n";
    }
    EXPECT_EQ(fromDatabase, (std::set<std::string>{"Avery 5160", "Avery 5163", "Avery L7160", "Avery L7163"}));
}

struct TFindCase {
    const char* name;
    const char* product;  // null: none
};

TEST(LabelCatalogue, FindsProductsByPartOrBrandAndPartInAnyLetterCase) {
    const TFindCase cases[] = {
        {"Avery 5160", "Avery 5160"}, {"5160", "Avery 5160"},       {"L7651", "Avery L7651"},
        {"l7651", "Avery L7651"},     {"Herma 4283", "Herma 4283"}, {"herma-4283", "Herma 4283"},
        {"avery-l7160", "Avery L7160"}, {"L7159", "Avery L7159"},   {"Avery 99999", nullptr},
        {"", nullptr},
    };
    for (const TFindCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TProductSearch found = Database().Find(c.name);
        if (c.product) {
            ASSERT_NE(found.product, nullptr);
            EXPECT_EQ(found.product->Name(), c.product);
        } else {
            EXPECT_EQ(found.product, nullptr);
        }
    }
    // An equiv has its geometry: L7651 is 8651's.
    EXPECT_EQ(Database().Find("L7651").product->layout.LabelsPerSheet(), 65);
    // A typo comes close.
    const TProductSearch typo = Database().Find("Avery 5106");
    EXPECT_EQ(typo.product, nullptr);
    EXPECT_FALSE(typo.several);
    EXPECT_FALSE(typo.close.empty());
}

// A part that several brands make needs its brand.
TEST(LabelCatalogue, APartOfSeveralBrandsNamesThemAll) {
    const testing::TempFolder folder;
    const std::string label = R"(<Label-rectangle id="0" width="50mm" height="30mm"><Layout nx="2" ny="2" x0="10mm" y0="10mm" dx="60mm" dy="40mm"/></Label-rectangle>)";
    folder.Write("two.xml", "<Glabels-templates><Template brand=\"One\" part=\"X1\" size=\"A4\">" + label +
                                       "</Template><Template brand=\"Two\" part=\"x-1\" size=\"A4\">" + label +
                                       "</Template></Glabels-templates>");
    const TLabelCatalogue catalogue({folder.path()});
    const TProductSearch found = catalogue.Find("X1");
    EXPECT_EQ(found.product, nullptr);
    EXPECT_TRUE(found.several);
    EXPECT_EQ(found.close.size(), 2u);
    ASSERT_NE(catalogue.Find("two x1").product, nullptr);
    EXPECT_EQ(catalogue.Find("two x1").product->brand, "Two");
}

// A user's own template replaces the database's of the same brand and part;
// a broken file of theirs is said and skipped.
TEST(LabelCatalogue, AUsersTemplateReplacesTheDatabasesAndABrokenOneIsSaid) {
    const testing::TempFolder user;
    user.Write("mine.template", R"(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Avery" part="5160" size="US-Letter" _description="Mine">
    <Label-round id="0" radius="0.5in"><Layout nx="2" ny="2" x0="1in" y0="1in" dx="2in" dy="2in"/></Label-round>
  </Template>
</Glabels-templates>)");
    user.Write("broken.xml", "<Glabels-templates>\n<Template");
    const TLabelCatalogue catalogue({PLENQUOR_LABEL_TEMPLATE_FOLDER, user.path()});
    const TLabelProduct* mine = catalogue.Find("Avery 5160").product;
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->description, "Mine");
    EXPECT_EQ(mine->layout.shape, TLabelShape::kRound);
    EXPECT_EQ(mine->paper, "US Letter");
    ASSERT_EQ(catalogue.Problems().size(), 1u);
    EXPECT_NE(catalogue.Problems()[0].find("broken.xml:2:"), std::string::npos) << catalogue.Problems()[0];
}

// Without the database the built-in products remain.
TEST(LabelCatalogue, WithoutTheDatabaseTheBuiltInProductsRemain) {
    const TLabelCatalogue catalogue(std::vector<fs::path>{"/nonexistent/templates"});
    EXPECT_FALSE(catalogue.HasDatabase());
    EXPECT_EQ(catalogue.Products().size(), BuiltInLabelProducts().size());
    EXPECT_NE(catalogue.Find("l7160").product, nullptr);
    EXPECT_EQ(catalogue.Find("Herma 4283").product, nullptr);
    EXPECT_EQ(catalogue.Matching("letter").size(), 2u);
}

} // namespace
} // namespace plenquor
