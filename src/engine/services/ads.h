// The advertising service layer the game talks to: log level, testing mode, automatic caching,
// initialisation with an application key, showing by style, loaded / can-show tests and the
// rewarded-video closed notification. The provider behind it is swappable: local test ads in the
// desktop build, a scripted fake in tests.
#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"

namespace Engine {

class Button;
class SceneObject;

enum class AdType { Interstitial = 1, Banner = 2, RewardedVideo = 4 };
enum class AdStyle { Interstitial, BannerBottom, RewardedVideo };
enum class AdLogLevel { None, Debug, Verbose };

constexpr int operator|(AdType a, AdType b) {
    return static_cast<int>(a) | static_cast<int>(b);
}
constexpr int operator|(int a, AdType b) {
    return a | static_cast<int>(b);
}

// What a provider implements.
class AdsProvider {
  public:
    virtual ~AdsProvider() = default;
    virtual void SetLogLevel(AdLogLevel) {}
    virtual void SetTesting(bool) {}
    virtual void SetAutoCache(AdType, bool) {}
    virtual void Initialize(const std::string& appKey, int adTypes) = 0;
    virtual bool Show(AdStyle style) = 0;
    virtual void Hide(AdType type) = 0;
    virtual bool IsLoaded(AdType type) const = 0;
    virtual bool CanShow(AdType type) const = 0;
    // Whether a full-screen ad (interstitial or rewarded video) is up, from its show to its close.
    virtual bool FullScreenOpen() const { return false; }
    // Closes the open full-screen ad as a tap on its close button would, when that button is
    // there now; whether it closed.
    virtual bool CloseFullScreen() { return false; }
    // When the provider draws the ad in the game's own window: its view (the only place touches go
    // while it is up) and its close button while that is there; otherwise nullptr.
    virtual const SceneObject* FullScreenView() const { return nullptr; }
    virtual Button* FullScreenCloseButton() { return nullptr; }
};

class Ads {
  public:
    // The provider in use (the local test ads unless one was installed).
    static AdsProvider& Provider();
    static void Install(std::unique_ptr<AdsProvider> provider);

    static void SetLogLevel(AdLogLevel level) { Provider().SetLogLevel(level); }
    static void SetTesting(bool on) { Provider().SetTesting(on); }
    static void SetAutoCache(AdType type, bool on) { Provider().SetAutoCache(type, on); }
    // Starts the provider for the given types. A key that is not 48 lowercase hexadecimal digits
    // is reported (without the key) and ads stay off.
    static bool Initialize(const std::string& appKey, int adTypes);
    static bool Show(AdStyle style) { return Provider().Show(style); }
    static void Hide(AdType type) { Provider().Hide(type); }
    static bool IsLoaded(AdType type) { return Provider().IsLoaded(type); }
    static bool CanShow(AdType type) { return Provider().CanShow(type); }
    static bool IsValidAppKey(const std::string& key);

    // A full-screen ad takes every input of the game (touches, keys, pad, Back) until it closes.
    static bool FullScreenOpen() { return Provider().FullScreenOpen(); }
    // Whether a touch may reach `object` now: always, unless a full-screen ad is up and `object`
    // is not part of it.
    static bool TouchReaches(const SceneObject& object);

    // Raised on the main thread when a rewarded video closes; the flag is whether it was
    // watched to its end.
    static Event<bool>& RewardedVideoClosed();
};

}  // namespace Engine
