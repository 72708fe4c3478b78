// The board model without animation: board text, the occupancy grid, the drop calculator and the
// cell pitch.
#include <gtest/gtest.h>

#include "board/board_drop_block_calculator.h"
#include "board/box_grid.h"
#include "board_fixture.h"
#include "engine/core/errors.h"

using BoardTest::Normalized;
using BoardTest::TextBoard;
using Engine::Vector2Int;
using SlidefallTest::HeadlessApp;

namespace {

// Checks the board's grid logic by writing boards as text, changing them and comparing the text
// printed afterwards. TextBoard parses the text, sizes a controller's grid to fit and fills it
// with bare shapes. The tests then add, move or remove shapes through the controller, or let the
// drop calculator work on its own copy of the grid. Coordinates are (column, row) with row 0 at
// the bottom, so the last line of a text is row 0. The BoxGrid tests at the end are pure
// arithmetic and need no app.
class BoardModelTest : public ::testing::Test {
  protected:
    // Every board built in one test shares this app's world, but each has its own controller and
    // grid.
    HeadlessApp app;
};

// --- board text -------------------------------------------------------------------------------

TEST_F(BoardModelTest, TextRoundTripsThroughTheGrid) {
    // Already in the form Print gives, without indentation and with a newline after each row, so
    // the result is compared directly. The bar splits equal neighbours: 33|3|3 is three shapes of
    // sizes 2, 1 and 1.
    const char* boards[] = {
        "11|1.222R\n",
        "........\n"
        "1.....22\n"
        "33|3|3R...\n",
        "G\n"
        "9\n",
    };
    for (const char* text : boards) {
        TextBoard board(app.World(), text);
        EXPECT_EQ(board.Print(), text);
    }
}

TEST_F(BoardModelTest, TextPiecesAreRunsFromTheTopRowDown) {
    const auto layout = BoardText::Parse(R"(
        ..44
        11|1.
    )",
                                         {7, 0});
    // A bar takes up no column: "11|1." has five characters but four cells.
    EXPECT_EQ(layout.columns, 4);
    EXPECT_EQ(layout.rows, 2);
    // Each entry is the leftmost cell, then size and colour: {{2, 1}, {2, 4}} is the 44 in the
    // upper row, starting at column 2, two cells wide, colour 4.
    const std::vector<BoardText::Piece> expected = {
        {{2, 1}, {2, 4}}, {{0, 0}, {2, 1}}, {{2, 0}, {1, 1}}};
    EXPECT_EQ(layout.pieces, expected);
    // The second number of the pair passed to Parse is the colour that G stands for, here 0.
    EXPECT_EQ(BoardText::Parse("R.G", {7, 0}).pieces[1].info, (ShapeInfo{1, 0}));
}

TEST_F(BoardModelTest, BadTextIsRejectedWithWhereItIs) {
    // The first text has an unknown character, the second a row of two cells under a row of three.
    EXPECT_THROW(BoardText::Parse("11.\n1x.\n"), Engine::DataError);
    EXPECT_THROW(BoardText::Parse("11.\n1.\n"), Engine::DataError);
    try {
        BoardText::Parse("..\n.#\n");
        // Without this the test would pass if Parse accepted the text.
        FAIL();
    } catch (const Engine::DataError& e) {
        // Lines and columns count from 1 starting at the top, unlike grid coordinates.
        EXPECT_EQ(e.where, "line 2, column 2");
    }
}

// --- occupancy grid ---------------------------------------------------------------------------

TEST_F(BoardModelTest, SimultaneousMovesGiveTheSameGridInEitherOrder) {
    for (bool aFirst : {true, false}) {
        TextBoard board(app.World(), R"(
            .2
            11
            ..
        )");
        Shape* a = board.At(0, 1);
        Shape* b = board.At(1, 2);
        if (aFirst) board.controller->MoveShapeToCoordinate(*a, {0, 0});
        // When B moves first it enters (1, 1) while A still covers that cell. A's later move must
        // then clear only cells that still hold A, or B would vanish from the grid.
        board.controller->MoveShapeToCoordinate(*b, {1, 1});
        if (!aFirst) board.controller->MoveShapeToCoordinate(*a, {0, 0});
        EXPECT_EQ(board.Print(), Normalized(R"(
            ..
            .2
            11
        )")) << (aFirst ? "A first" : "B first");
        EXPECT_EQ(a->Coordinate(), Vector2Int(0, 0));
    }
}

TEST_F(BoardModelTest, RemovingAShapeLeavesCellsTakenByAnother) {
    TextBoard board(app.World(), "11.\n");
    Shape* a = board.At(0, 0);
    Shape* b = BoardTest::MakeBareShape(app.World(), {1, 3});
    // B takes (1, 0), which A already covers, so the grid keeps only (0, 0) for A.
    board.controller->AddShape(*b, {1, 0});
    board.controller->RemoveShape(*a);
    EXPECT_EQ(board.Print(), ".3.\n");
    // Removal clears the grid but leaves the shape's own coordinate as it was.
    EXPECT_EQ(a->Coordinate(), Vector2Int(0, 0));
}

TEST_F(BoardModelTest, ShapesListsLiveShapesOnceByColumnThenRow) {
    TextBoard board(app.World(), R"(
        .222
        1..3
    )");
    Shape* wide = board.At(1, 1);
    // The wide shape covers columns 1 to 3 of row 1 but is listed once, at its leftmost column,
    // and so comes before the shape at (3, 0) although it lies higher.
    EXPECT_EQ(board.controller->Shapes(),
              (std::vector<Shape*>{board.At(0, 0), wide, board.At(3, 0)}));
    // Destroyed without RemoveShape, so the grid itself must treat a dead shape's cells as empty.
    Engine::DestroyImmediate(&wide->Owner());
    EXPECT_EQ(board.controller->Shapes().size(), 2u);
    EXPECT_EQ(board.Print(), Normalized("....\n1..3\n"));
}

TEST_F(BoardModelTest, WritingOutsideTheGridFailsLoudly) {
    TextBoard board(app.World(), "..\n");
    Shape* wide = BoardTest::MakeBareShape(app.World(), {2, 1});
    // Two cells from column 1 would need column 2, but the grid has only columns 0 and 1.
    EXPECT_THROW(board.controller->AddShape(*wide, {1, 0}), Engine::OutOfRangeError);
}

// --- drop calculator --------------------------------------------------------------------------

struct DropCase {
    const char* name;
    // Must be in Print's form, since the untouched grid is compared with it directly.
    const char* before;
    // (leftmost cell before, target) in the order the calculator produces them
    std::vector<std::pair<Vector2Int, Vector2Int>> drops;
    const char* after;  // the calculator's copy once the sequence is exhausted
};

TEST_F(BoardModelTest, DropCalculatorSettlesTheBoardInOnePass) {
    // Order matters as well as targets: a lower shape has to settle before the one above it. In
    // the column stack, the shapes at rows 1, 3 and 6 land on rows 0, 1 and 2.
    const DropCase cases[] = {
        {"nothing can fall", "11..\n2233\n", {}, "11..\n2233\n"},
        {"a wide shape rests on the shape under its rightmost cell",
         "111.\n....\n..2.\n",
         {{{0, 2}, {0, 1}}},
         "....\n111.\n..2.\n"},
        {"column stack lands each shape on the settled one",
         ".....\n....1\n.....\n.....\n....1\n.....\n....1\n.....\n",
         {{{4, 1}, {4, 0}}, {{4, 3}, {4, 1}}, {{4, 6}, {4, 2}}},
         ".....\n.....\n.....\n.....\n.....\n....1\n....1\n....1\n"},
        {"the lower shape falls first, the wide one lands on it",
         ".11\n..2\n...\n...\n",
         {{{2, 2}, {2, 0}}, {{1, 3}, {1, 1}}},
         "...\n...\n.11\n..2\n"},
        {"a shape three rows up falls in one step",
         "3\n.\n.\n.\n",
         {{{0, 3}, {0, 0}}},
         ".\n.\n.\n3\n"},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextBoard board(app.World(), c.before);
        BoardDropBlockCalculator calculator(*board.controller);
        std::vector<std::pair<Vector2Int, Vector2Int>> got;
        // The shape still reports its starting cell here, because the calculator moves it only in
        // its copy.
        for (const auto& d : calculator.GetDroppingBlockAndTarget())
            got.emplace_back(d.shape->Coordinate(), d.target);
        EXPECT_EQ(got, c.drops);
        EXPECT_EQ(BoardText::Print(calculator.Copy()), c.after);
        // The real grid is untouched until the pipeline applies the falls.
        EXPECT_EQ(board.Print(), c.before);
    }
}

TEST_F(BoardModelTest, EachWalkOfTheSequenceStartsOnAFreshCopy) {
    TextBoard board(app.World(), "1\n.\n");
    BoardDropBlockCalculator calculator(*board.controller);
    auto sequence = calculator.GetDroppingBlockAndTarget();
    // If the second walk reused the settled copy, the shape would already be at the bottom and the
    // count would be 0.
    for (int walk = 0; walk < 2; ++walk) {
        int count = 0;
        for (const auto& d : sequence) {
            EXPECT_EQ(d.target, Vector2Int(0, 0));
            ++count;
        }
        EXPECT_EQ(count, 1) << "walk " << walk;
    }
}

// --- cell pitch -------------------------------------------------------------------------------

TEST(BoxGridTest, NearestCoordinateRoundsHalvesToEven) {
    // With pitch 1 a position equals its cell number, so 2.5 and 3.5 are exact halves and go to
    // the even cells 2 and 4, while 2.51 goes to 3.
    const BoxGrid grid(0.75f, 0.25f);  // pitch exactly 1
    const struct {
        Engine::Vector2 p;
        Vector2Int cell;
    } cases[] = {{{2.5f, 3.5f}, {2, 4}}, {{-2.5f, 0.49f}, {-2, 0}}, {{2.51f, -0.51f}, {3, -1}}};
    for (const auto& c : cases)
        EXPECT_EQ(grid.GetNearestCoordinateForRelativePosition(c.p), c.cell);
    // Zero size and gap give a pitch of 0; dividing 1 by it is infinite, and the expected answer
    // is the smallest int.
    EXPECT_EQ(BoxGrid(0, 0).GetNearestCoordinateForRelativePosition({1, 0}).x,
              std::numeric_limits<int>::min());
}

TEST(BoxGridTest, AdjacencyOfASetSkipsItsOwnCellsAndDuplicates) {
    const std::vector<Vector2Int> set = {{0, 0}, {1, 0}};
    // Two cells have eight neighbours between them, and dropping (1, 0) and (0, 0), which belong
    // to the set, leaves six. The order is checked too: for each cell up, right, down, left.
    const std::vector<Vector2Int> expected = {{0, 1}, {0, -1}, {-1, 0}, {1, 1}, {2, 0}, {1, -1}};
    EXPECT_EQ(BoxGrid::GetAdjacentCoordinates(set), expected);
    EXPECT_EQ(BoxGrid::GetCenterOfGravityCoordinate(set), Engine::Vector2(0.5f, 0));
    // An empty set gives the origin, with no division by a count of zero.
    EXPECT_EQ(BoxGrid::GetCenterOfGravityCoordinate({}), Engine::Vector2(0, 0));
}

}  // namespace
