// The shape catalogue: every (size, colour) kind that exists, its sprite and its weight in row
// generation, plus the two special colours (rainbow and the grey of a filled board).
#pragma once

#include <vector>

#include "board/shape_info.h"
#include "engine/assets/asset.h"
#include "engine/render/sprite.h"

class ShapeInfos : public Engine::Asset {
  public:
    // One catalogue entry.
    struct ShapeInfo {
        int size = 1;
        int color = 0;
        Engine::Ref<Engine::Sprite> sprite;
        float probability = 0;  // relative weight among the kinds that fit
        // How the kind shows in the next-row preview: its colour on a bar (none: a grey marker).
        Engine::Ref<Engine::Sprite> preview;

        ::ShapeInfo Info() const { return {size, color}; }
        void Fields(Engine::FieldVisitor& f) {
            f("size", size);
            f("color", color);
            f("sprite", sprite);
            f("probability", probability);
            f("preview", preview);
        }
    };

    // The catalogue loaded from "ShapeInfos" (the same object on every read; nullptr when missing).
    static ShapeInfos* Default();

    void Fields(Engine::FieldVisitor& f) override {
        f("_disableColor", _disableColor);
        f("_comboColor", _comboColor);
        f("_items", _items);
    }
    // Every entry is at least one cell wide with a colour of 0 or more, and one of them makes a
    // shape that is not the disabled grey: rows could hold nothing else.
    void Validate(const std::string& file) const override;
    // Whether some entry other than the grey fits a board `columns` wide.
    bool HasShapeFitting(int columns) const;

    // Colour of the rainbow shapes.
    int ComboColor() const { return _comboColor; }
    // Colour of the grey sprites of a filled board; never generated.
    int DisableColor() const { return _disableColor; }
    // Every entry in authoring order.
    const std::vector<ShapeInfo>& Items() const { return _items; }
    // The entries whose colour is not DisableColor, in order.
    std::vector<ShapeInfo> ActiveShapeInfos() const;
    // One empty entry (size, -1, no sprite, weight 0) per distinct size, in first-seen order.
    std::vector<ShapeInfo> EmptyShapeInfos() const;

    // Builds a catalogue in code (tests and tools).
    void Set(int comboColor, int disableColor, std::vector<ShapeInfo> items) {
        _comboColor = comboColor;
        _disableColor = disableColor;
        _items = std::move(items);
    }

    std::vector<ShapeInfo>::const_iterator begin() const { return _items.begin(); }
    std::vector<ShapeInfo>::const_iterator end() const { return _items.end(); }

  private:
    int _disableColor = 0;
    int _comboColor = 0;
    std::vector<ShapeInfo> _items;
};

// Catalogue lookups shared by shapes and the fill animation.
struct ShapeInfosExtensions {
    // The sprite of the first entry with this size and colour, or nullptr.
    static Engine::Sprite* Get(const std::vector<ShapeInfos::ShapeInfo>& entries, int color,
                               int size);
    // The preview sprite of the first entry with this size and colour, or nullptr.
    static Engine::Sprite* Preview(const std::vector<ShapeInfos::ShapeInfo>& entries, int color,
                                   int size);
};
