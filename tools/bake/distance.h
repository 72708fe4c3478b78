// Signed distances to the 2D outlines the baker draws with, in pixels, negative inside.
// Coordinates are image coordinates (y grows downwards) unless a function says otherwise.
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace Bake {

// A point or direction in pixels.
struct Vec2 {
    float x = 0.f, y = 0.f;
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float k) {
    return {a.x * k, a.y * k};
}
inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float Length(Vec2 a) {
    return std::sqrt(Dot(a, a));
}

// `p` turned by `radians` about `centre` (clockwise on screen for positive angles).
inline Vec2 Rotate(Vec2 p, Vec2 centre, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    Vec2 q = p - centre;
    return centre + Vec2{q.x * c - q.y * s, q.x * s + q.y * c};
}

// A circle (disc) of radius `r`.
inline float Circle(Vec2 p, Vec2 centre, float r) {
    return Length(p - centre) - r;
}

// A rectangle from `min` to `max` with corners rounded by `r`.
inline float RoundedBox(Vec2 p, Vec2 min, Vec2 max, float r) {
    Vec2 half = (max - min) * 0.5f;
    Vec2 q = p - (min + half);
    float qx = std::abs(q.x) - half.x + r, qy = std::abs(q.y) - half.y + r;
    return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
}

// A stroke of radius `r` from `a` to `b` with round ends.
inline float Capsule(Vec2 p, Vec2 a, Vec2 b, float r) {
    Vec2 pa = p - a, ba = b - a;
    float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.f, 1.f);
    return Length(pa - ba * h) - r;
}

// An ellipse with half-axes `rx`, `ry` turned by `radians`; an approximation that is exact on
// the outline, which is all anti-aliasing needs.
inline float Ellipse(Vec2 p, Vec2 centre, float rx, float ry, float radians) {
    Vec2 q = Rotate(p, centre, -radians) - centre;
    float k = Length({q.x / rx, q.y / ry});
    return (k - 1.f) * std::min(rx, ry);
}

// A simple polygon through `points` (either winding).
inline float Polygon(Vec2 p, const std::vector<Vec2>& points) {
    size_t n = points.size();
    float d = Dot(p - points[0], p - points[0]);
    float s = 1.f;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        Vec2 e = points[j] - points[i];
        Vec2 w = p - points[i];
        Vec2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.f, 1.f);
        d = std::min(d, Dot(b, b));
        bool c1 = p.y >= points[i].y, c2 = p.y<points[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// A ring of radius `r` and half-thickness `half` that covers the angles within `aperture` of
// the direction `facing` (radians, 0 = right, clockwise on screen), with round ends.
inline float Arc(Vec2 p, Vec2 centre, float r, float half, float facing, float aperture) {
    // Turn the arc's axis onto +y so it is symmetric about it.
    Vec2 q = Rotate(p, centre, 1.5707963f - facing) - centre;
    q.x = std::abs(q.x);
    Vec2 end{std::sin(aperture) * r, std::cos(aperture) * r};
    bool pastEnd = std::cos(aperture) * q.x > std::sin(aperture) * q.y;
    return (pastEnd ? Length(q - end) : std::abs(Length(q) - r)) - half;
}

// A five-pointed star pointing up, outer radius `r`, inner radius `r * inner`.
inline float Star(Vec2 p, Vec2 centre, float r, float inner) {
    const Vec2 k1{0.809016994f, -0.587785252f};
    const Vec2 k2{-k1.x, k1.y};
    Vec2 q{std::abs(p.x - centre.x), centre.y - p.y};
    q = q - k1 * (2.f * std::max(Dot(k1, q), 0.f));
    q = q - k2 * (2.f * std::max(Dot(k2, q), 0.f));
    q.x = std::abs(q.x);
    q.y -= r;
    Vec2 ba = Vec2{-k1.y, k1.x} * inner - Vec2{0.f, 1.f};
    float h = std::clamp(Dot(q, ba) / Dot(ba, ba), 0.f, r);
    float side = q.y * ba.x - q.x * ba.y;
    return Length(q - ba * h) * (side > 0.f ? 1.f : -1.f);
}

// A heart about `size` pixels tall centred on `centre`.
inline float Heart(Vec2 p, Vec2 centre, float size) {
    // The unit heart has its tip at the origin and its lobes' tops near y = 1.1 (y up).
    float k = size / 1.1f;
    Vec2 q{std::abs(p.x - centre.x) / k, (centre.y - p.y) / k + 0.55f};
    auto dot2 = [](Vec2 v) { return Dot(v, v); };
    if (q.y + q.x > 1.f) return (std::sqrt(dot2(q - Vec2{0.25f, 0.75f})) - 0.35355339f) * k;
    float a = dot2(q - Vec2{0.f, 1.f});
    float b = dot2(q - Vec2{1.f, 1.f} * (0.5f * std::max(q.x + q.y, 0.f)));
    return std::sqrt(std::min(a, b)) * (q.x - q.y > 0.f ? 1.f : -1.f) * k;
}

// Shape algebra on distances.
inline float Union(float a, float b) {
    return std::min(a, b);
}
inline float Subtract(float a, float b) {
    return std::max(a, -b);
}
inline float Intersect(float a, float b) {
    return std::max(a, b);
}

}  // namespace Bake
