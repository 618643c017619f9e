/*
 * Holds the scalar helpers for rounding, wrapping, angles and easing. The angle functions all go
 * through `DeltaAngle`, which rests on `Repeat`, and only `SmoothDamp` carries state, in the
 * caller's velocity.
 */
#include "engine/math/scalar.h"

#include <algorithm>

namespace tavrik {
namespace {

int Saturate(double whole) {
    using Limits = std::numeric_limits<int>;
    // Clamping would let NaN through, and casting that to int is undefined.
    return std::isnan(whole) ? 0 : static_cast<int>(std::clamp<double>(whole, Limits::min(), Limits::max()));
}

}  // namespace

float Round(float value) {
    return std::nearbyint(value);
}

int RoundToInt(double value) {
    return Saturate(std::nearbyint(value));
}

int FloorToInt(double value) {
    return Saturate(std::floor(value));
}

int CeilToInt(double value) {
    return Saturate(std::ceil(value));
}

bool Approximately(float a, float b) {
    // The first test lets equal infinities match, since their difference is NaN.
    return a == b || std::abs(a - b) < 1e-6f * std::max(std::abs(a), std::abs(b));
}

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + Sign(to - from) * maxStep;
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

float Repeat(float value, float length) {
    // Repeat(-30, 360) is -30 + 360 = 330; the clamp catches rounding past either end.
    return length > 0 ? Clamp(value - std::floor(value / length) * length, 0, length) : 0;
}

float PingPong(float value, float length) {
    // PingPong(7, 5) is 5 - |7 - 5| = 3.
    return length - std::abs(Repeat(value, 2 * length) - length);
}

float DeltaAngle(float from, float to) {
    // From 350 to 10 the difference -340 wraps to 20.
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

float LerpAngle(float from, float to, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360.
    return from + DeltaAngle(from, to) * Clamp01(t);
}

float MoveTowardsAngle(float from, float to, float maxStep) {
    const float turn = DeltaAngle(from, to);
    return std::abs(turn) <= maxStep ? to : from + Sign(turn) * maxStep;
}

float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime) {
    const float stiffness = 2 / std::max(smoothTime, 1e-4f);
    const float decay = std::exp(-stiffness * deltaTime);
    const float offset = from - to;
    const float drift = (velocity + stiffness * offset) * deltaTime;
    // The drift must be taken from the old velocity before this replaces it.
    velocity = (velocity - stiffness * drift) * decay;
    return to + (offset + drift) * decay;
}

}  // namespace tavrik
