// Fits the camera's zoom to the screen's proportions: the world width the screen width shows is
// interpolated from a table of screen aspects (height / width), so the board fits every phone.
#pragma once

#include <vector>

#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/i_initializable.h"

class AutoCameraSizer : public Engine::Component, public IInilizable {
  public:
    // One row of the table: at this screen aspect the screen width shows this many world units.
    struct AspectAndWidth {
        float aspect = 0;
        float width = 0;
        void Fields(Engine::FieldVisitor& f) {
            f("aspect", aspect);
            f("width", width);
        }
    };

    void Fields(Engine::FieldVisitor& f) override;

    bool Initialized() const override { return initialized_; }
    // Sizes the camera on this object once; with an empty table nothing changes.
    void Init() override;
    // The world width for the current screen aspect, interpolated between the table's rows;
    // the first or last width outside the table. Throws OutOfRangeError for an empty table.
    float GetWidthForCurrentAspectRatio() const;
    // The same for a given aspect.
    float GetWidthForAspectRatio(float aspect) const;

    const std::vector<AspectAndWidth>& AspectAndWidths() const { return _aspectAndWidths; }
    void SetAspectAndWidths(std::vector<AspectAndWidth> table) {
        _aspectAndWidths = std::move(table);
    }

  protected:
    void OnCreate() override;

  private:
    std::vector<AspectAndWidth> _aspectAndWidths;
    Engine::Ref<Engine::Camera> _camera;
    bool initialized_ = false;
};
