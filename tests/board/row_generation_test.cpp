// Row generation with seeded random streams and catalogues built in code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <set>

#include "board/board_text.h"
#include "board/shape_infos.h"
#include "board/shape_row_provider.h"
#include "support/headless_app.h"

namespace {

using Entry = ShapeInfos::ShapeInfo;
using Piece = ShapeRowProvider::Piece;

constexpr int Rainbow = 7;
constexpr int Grey = 0;

// Sizes 1 to 4 in two colours, rare rainbows of sizes 1 and 2, and grey sprites never drawn.
void FillGameLike(ShapeInfos& catalogue, float rainbowWeight = 0.05f) {
    // The greys weigh 20 together against 8.1 for the real shapes at the default rainbow weight,
    // so a draw that let them in would show up almost at once.
    std::vector<Entry> items;
    for (int color : {1, 2})
        for (int size = 1; size <= 4; ++size) items.push_back({size, color, nullptr, 1.0f});
    items.push_back({1, Rainbow, nullptr, rainbowWeight});
    items.push_back({2, Rainbow, nullptr, rainbowWeight});
    for (int size = 1; size <= 4; ++size) items.push_back({size, Grey, nullptr, 5.0f});
    catalogue.Set(Rainbow, Grey, items);
}

// Counts empty stretches as well as shapes, so a full row of 8 columns gives 8 with its gap
// included.
int Width(const ShapeRowProvider::Row& row) {
    int w = 0;
    for (const Piece& p : row) w += p.info.size;
    return w;
}

// Pieces touch and start at column 0.
void ExpectPacked(const ShapeRowProvider::Row& row) {
    // x is where the next piece has to start: sizes 2, 1 and 3 must stand at 0, 2 and 3.
    int x = 0;
    for (const Piece& p : row) {
        EXPECT_EQ(p.x, x);
        x += p.info.size;
    }
}

TEST(RowGenerationTest, EveryRowHasOneGapAndFillsTheRestPacked) {
    ShapeInfos catalogue;
    FillGameLike(catalogue);
    // A fixed seed makes the counts below repeatable. The provider is given pointers, so the
    // catalogue and the random state are declared before it and outlive it.
    Engine::RandomState random(20240611);
    ShapeRowProvider provider(8, &catalogue, &random);
    provider.SetRainbowSwitch([] { return true; });
    std::map<int, int> gapSizes;
    for (int i = 0; i < 400; ++i) {
        const auto row = provider.Next();
        ASSERT_FALSE(row.Empty());
        int gaps = 0;
        for (const Piece& p : row) {
            if (p.info.IsShape()) {
                EXPECT_NE(p.info.color, Grey);
            } else {
                ++gaps;
                ++gapSizes[p.info.size];
            }
        }
        // An empty stretch drawn in place of a shape would add to this count, so the check also
        // catches a grey entry that came through as a gap.
        EXPECT_EQ(gaps, 1);
        EXPECT_EQ(Width(row), 8);
        ExpectPacked(row);
    }
    // The gap's size ignores the weights: each size is about equally likely.
    ASSERT_EQ(gapSizes.size(), 4u);
    // 400 rows over four sizes give 100 each; the standard deviation is about 8.7, so 35 allows
    // about four of them.
    for (const auto& [size, count] : gapSizes) EXPECT_NEAR(count, 100, 35) << "gap size " << size;
}

TEST(RowGenerationTest, RandomizeShufflesAndRepacksThePieces) {
    const auto row = BoardText::ParseRow("11..3334", {Rainbow, Grey});
    auto kinds = [](const ShapeRowProvider::Row& r) {
        std::vector<std::pair<int, int>> k;
        for (const Piece& p : r) k.emplace_back(p.info.size, p.info.color);
        return k;
    };
    auto sortedKinds = kinds(row);
    std::sort(sortedKinds.begin(), sortedKinds.end());
    Engine::RandomState random(7);
    std::set<std::vector<std::pair<int, int>>> orders;
    for (int i = 0; i < 50; ++i) {
        // The pieces sit behind a shared pointer, so a plain copy of the row would shuffle the
        // original as well. A new vector makes each pass start from the same order.
        ShapeRowProvider::Row copy{std::make_shared<std::vector<Piece>>(*row.infos)};
        copy.Randomize({&random});
        ExpectPacked(copy);
        auto k = kinds(copy);
        // Stored before the sort below, which wipes out the order being counted.
        orders.insert(k);
        std::sort(k.begin(), k.end());
        EXPECT_EQ(k, sortedKinds);
    }
    // Four pieces have 24 orders; 50 shuffles reach many of them.
    EXPECT_GT(orders.size(), 10u);
}

TEST(RowGenerationTest, RainbowSwitchDecidesWhetherRainbowsAppear) {
    for (bool on : {false, true}) {
        ShapeInfos catalogue;
        FillGameLike(catalogue, 2.0f);  // rainbows as common as anything else
        Engine::RandomState random(99);
        ShapeRowProvider provider(8, &catalogue, &random);
        provider.SetRainbowSwitch([on] { return on; });
        int rainbows = 0;
        for (int i = 0; i < 200; ++i)
            for (const Piece& p : provider.Next()) rainbows += p.info.color == Rainbow;
        // Off must give none at all; on has to give clearly more than none, so 20 from 200 rows is
        // a loose bound.
        if (on)
            EXPECT_GT(rainbows, 20);
        else
            EXPECT_EQ(rainbows, 0);
    }
}

TEST(RowGenerationTest, DrawEdgeCases) {
    Engine::RandomState random(3);
    ShapeInfos catalogue;
    // Only a zero-weight shape fits one cell: the total is 0, and the first candidate is drawn.
    catalogue.Set(Rainbow, Grey, {{3, 2, nullptr, 1.0f}, {1, 1, nullptr, 0.0f}});
    ShapeRowProvider provider(8, &catalogue, &random);
    provider.SetRainbowSwitch([] { return true; });
    // The argument is the number of cells left, so the shape of size 3 is no candidate; with a
    // total weight of 0 the draw must still give a result.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(provider.GetRandomShapeInfo(1), (ShapeInfo{1, 1}));

    // Only a grey entry is one cell wide: the draw gives the empty stretch of size 1.
    catalogue.Set(Rainbow, Grey, {{2, 1, nullptr, 1.0f}, {1, Grey, nullptr, 1.0f}});
    // The provider made above has to see the new entries, so it may not keep a list of its own
    // from the time it was built. Colour -1 marks an empty stretch.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(provider.GetRandomShapeInfo(1), (ShapeInfo{1, -1}));

    // No entry of size 1 at all: nothing fits one cell.
    catalogue.Set(Rainbow, Grey, {{2, 1, nullptr, 1.0f}, {3, 2, nullptr, 1.0f}});
    EXPECT_EQ(provider.GetRandomShapeInfo(1), std::nullopt);
}

TEST(RowGenerationTest, CellsNoShapeFitsStayEmptyAtTheRightEnd) {
    const struct {
        const char* name;
        std::vector<Entry> items;
    } cases[] = {
        {"one-cell entries are grey only", {{2, 1, nullptr, 1.0f}, {1, Grey, nullptr, 1.0f}}},
        {"no one-cell entries", {{2, 1, nullptr, 1.0f}, {3, 2, nullptr, 1.0f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeInfos catalogue;
        catalogue.Set(Rainbow, Grey, c.items);
        Engine::RandomState random(11);
        ShapeRowProvider provider(7, &catalogue, &random);
        provider.SetRainbowSwitch([] { return true; });
        // A width of at most 7 would hold even if each row were full. The flag proves that short
        // ones came up, such as a gap of 2 with two shapes of 2, which leaves a last cell that no
        // shape fits.
        bool sawShortRow = false;
        for (int i = 0; i < 100; ++i) {
            const auto row = provider.Next();
            ExpectPacked(row);
            EXPECT_LE(Width(row), 7);
            sawShortRow |= Width(row) < 7;
        }
        EXPECT_TRUE(sawShortRow);
    }
}

TEST(RowGenerationTest, AGapAsWideAsTheBoardLeavesNoShapes) {
    ShapeInfos catalogue;
    // The one entry makes the gap 3 wide, which uses up all 3 columns. With a single size to pick
    // from, the outcome does not hang on chance, so no random state is passed.
    catalogue.Set(Rainbow, Grey, {{3, 1, nullptr, 1.0f}});
    ShapeRowProvider provider(3, &catalogue);
    const auto row = provider.Next();
    ASSERT_EQ(row.infos->size(), 1u);
    EXPECT_FALSE(row.infos->front().info.IsShape());
}

TEST(RowGenerationTest, WaitingRowIsTheNextRowReturned) {
    ShapeInfos catalogue;
    FillGameLike(catalogue);
    Engine::RandomState random(5);
    ShapeRowProvider provider(8, &catalogue, &random);
    // The first call to Next has to produce two rows, the one it returns and the one it leaves
    // waiting; before that there is nothing to show.
    EXPECT_TRUE(provider.WaitingNextRow().Empty());
    const auto first = provider.Next();
    const auto waiting = provider.WaitingNextRow();
    const auto second = provider.Next();
    EXPECT_FALSE(first.SameAs(second));
    EXPECT_TRUE(second.SameAs(waiting));
    EXPECT_FALSE(provider.WaitingNextRow().SameAs(second));
}

TEST(RowGenerationTest, ASeedRepeatsItsRows) {
    ShapeInfos catalogue;
    FillGameLike(catalogue);
    auto rows = [&](std::uint32_t seed) {
        // Random state and provider are built afresh in each call, so the seed alone decides the
        // rows and nothing carries over between calls.
        Engine::RandomState random(seed);
        ShapeRowProvider provider(8, &catalogue, &random);
        provider.SetRainbowSwitch([] { return true; });
        std::vector<Piece> all;
        for (int i = 0; i < 20; ++i)
            for (const Piece& p : provider.Next()) all.push_back(p);
        return all;
    };
    EXPECT_EQ(rows(42), rows(42));
    EXPECT_NE(rows(42), rows(43));
}

}  // namespace

namespace {

// A catalogue that cannot make a shape is refused when it loads, naming the entry; one whose
// shapes are all wider than the board is reported once, by the first row drawn.
TEST(ShapeCatalogueTest, CataloguesThatMakeNoShapeAreReportedWithTheEntry) {
    const auto root = SlidefallTest::MakeTempFolder("slidefall-catalogue");
    const struct {
        const char* name;
        const char* items;
        const char* error;  // "" when it loads
    } cases[] = {
        {"empty list", "[]",
         "ShapeInfos.json at /_items: the catalogue has no entry that makes a shape"},
        {"grey only", R"([{"size": 1, "color": 0}])",
         "ShapeInfos.json at /_items: the catalogue has no entry"},
        {"zero width", R"([{"size": 1, "color": 1}, {"size": 0, "color": 2}])",
         "ShapeInfos.json at /_items/1/size: a shape is at least one cell wide, not 0"},
        {"negative width", R"([{"size": -3, "color": 1}])", "ShapeInfos.json at /_items/0/size"},
        {"negative colour", R"([{"size": 1, "color": -1}])", "ShapeInfos.json at /_items/0/color"},
        {"negative weight", R"([{"size": 1, "color": 1, "probability": -1}])",
         "ShapeInfos.json at /_items/0/probability"},
        {"wrong type", R"([{"size": "wide", "color": 1}])", "ShapeInfos.json at /_items/0/size"},
        {"wider than the board", R"([{"size": 9, "color": 1, "probability": 1}])", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the app below reads it. Truncating drops the text of the previous case.
        std::ofstream(root / "ShapeInfos.json", std::ios::trunc)
            << R"({"class": "ShapeInfos", "_disableColor": 0, "_comboColor": 7, "_items": )"
            << c.items << "}";
        SlidefallTest::HeadlessApp::Options o;
        o.resourceRoot = root;
        SlidefallTest::HeadlessApp app(o);
        const ShapeInfos* catalogue = ShapeInfos::Default();
        auto errors = app.Logs().Messages(Engine::LogLevel::Error);
        if (*c.error) {
            EXPECT_EQ(catalogue, nullptr);
            ASSERT_EQ(errors.size(), 1u);
            // Matches the start of the message, so a case may give just the file and the entry and
            // leave out the wording.
            EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
            continue;
        }
        ASSERT_NE(catalogue, nullptr);
        ShapeRowProvider provider(8, catalogue);
        // Five rows are drawn but the list compared below holds one message, so a report repeated
        // per row would fail. Width 0 means no shape and no gap either.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Width(provider.Next()), 0);
        errors = app.Logs().Messages(Engine::LogLevel::Error);
        EXPECT_EQ(errors, std::vector<std::string>{
                              "ShapeInfos.json at /_items: no entry fits a board 8 columns wide"});
    }
    std::filesystem::remove_all(root);
}

}  // namespace
