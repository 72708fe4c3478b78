// The orthographic camera: what part of the world the screen shows, and the conversions between
// world and screen points (screen pixels, origin bottom left, y up). The main camera is the first
// enabled camera tagged "MainCamera", or else the first enabled camera.
#pragma once

#include "engine/core/draw_changes.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace Engine {

class RenderTexture;

class Camera final : public Component {
  public:
    void Fields(FieldVisitor& f) override;

    // The main camera of the current world, or nullptr.
    static Camera* main();

    // Half the visible height in world units.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { DrawChanges::Assign(_orthographicSize, size); }
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color c) { DrawChanges::Assign(_backgroundColor, c); }

    // Size of what the camera draws into: its target texture, else the screen.
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // Screen pixels (x right, y up from the bottom left); z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

    // Where the camera draws; nullptr is the screen.
    RenderTexture* TargetTexture() const { return target_; }
    void SetTargetTexture(RenderTexture* target) { target_ = target; }
    // Draws the world through this camera into its target texture now (no-op without a target).
    void Render();

  private:
    float _orthographicSize = 5;
    Color _backgroundColor{0.08f, 0.09f, 0.2f, 1};
    RenderTexture* target_ = nullptr;
};

}  // namespace Engine
