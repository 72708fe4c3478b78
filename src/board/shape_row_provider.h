// Decides what each new row holds: random shapes drawn by catalogue weight around one random gap,
// shuffled and packed from column 0. The following row is always kept ready for the preview.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "board/board_random.h"
#include "board/shape_info.h"

class ShapeInfos;

class ShapeRowProvider {
  public:
    // One piece of a row: a shape kind (or an empty stretch, colour -1) and its leftmost column.
    struct Piece {
        ShapeInfo info;
        int x = 0;
        bool operator==(const Piece&) const = default;
    };

    // A generated row. Rows are compared by identity of their piece array: the preview rebuilds
    // only when a new row was generated, even if it happens to hold the same pieces.
    struct Row {
        std::shared_ptr<std::vector<Piece>> infos;

        // Shuffles the pieces and packs their columns from 0 without holes.
        void Randomize(const BoardRandom& random = {});
        bool Empty() const { return !infos; }
        bool SameAs(const Row& o) const { return infos == o.infos; }
        std::vector<Piece>::const_iterator begin() const;
        std::vector<Piece>::const_iterator end() const;
    };

    // Rows `columns` wide from `catalogue` (nullptr: ShapeInfos::Default() at each draw), drawing
    // from `random` (nullptr: the engine's global stream).
    explicit ShapeRowProvider(int columns, const ShapeInfos* catalogue = nullptr,
                              Engine::RandomState* random = nullptr);

    // The row to add now; a new row is generated to wait behind it.
    Row Next();
    // The row the next Next() returns; empty until the first Next().
    const Row& WaitingNextRow() const { return _waitingNextRow; }
    // Puts back a waiting row (a restored game); the stream goes on from wherever it stands.
    void SetWaitingNextRow(Row row) { _waitingNextRow = std::move(row); }
    // The rows the next `count` calls of Next() will return, without drawing from the stream.
    // Only for a provider with its own stream (the engine's global one cannot be rewound).
    std::vector<Row> Peek(int count) const;
    // The stream rows are drawn from; nullptr when it is the engine's global one.
    Engine::RandomState* Stream() const { return _random.state; }
    // One weighted draw among the kinds at most maxSize wide; nothing when no catalogue size fits.
    std::optional<ShapeInfo> GetRandomShapeInfo(int maxSize) const;

    // Replaces the "RAINBOW_EFFECT" switch (tests and the simulator); empty restores the preset.
    void SetRainbowSwitch(std::function<bool()> rainbowEnabled) {
        _rainbowSwitch = std::move(rainbowEnabled);
    }
    // Rows to hand out, in order, before random ones (tests and scripted simulator games).
    void Script(std::vector<Row> rows) { _script = std::move(rows); }
    int Columns() const { return _columns; }
    // Draws kinds by whole-number weights (each probability in thousandths, rounded) with integer
    // arithmetic only, so that a seed gives the same rows on every compiler and processor (the
    // daily board). The default float draw stays as it was for the endless game's seeds.
    void UseWholeWeights() { _wholeWeights = true; }

  private:
    void GenerateNextRow();
    std::vector<Piece> RandomRow() const;
    const ShapeInfos* Catalogue() const;
    bool RainbowEnabled() const;

    int _columns;
    Row _waitingNextRow;
    const ShapeInfos* _catalogue;
    BoardRandom _random;
    std::function<bool()> _rainbowSwitch;
    std::vector<Row> _script;
    mutable bool _reportedNoFit = false;
    bool _wholeWeights = false;
};
