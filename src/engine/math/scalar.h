#pragma once

#include <cmath>
#include <limits>

namespace tavrik {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float DegreesToRadians = Pi / 180;
inline constexpr float RadiansToDegrees = 180 / Pi;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

/// Unlike std::clamp, this is defined when the limits cross: the lower one is tested first.
constexpr float Clamp(float value, float low, float high) {
    return value < low ? low : (value > high ? high : value);
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}

constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}

/// Like every Lerp here, this keeps `t` within 0..1.
constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between the two, within 0..1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// 1 for zero and above, else -1.
constexpr float Sign(float value) {
    return value >= 0 ? 1 : -1;
}

/// Halves go to the even neighbour.
float Round(float value);

/// These three saturate at the ends of int, and give 0 for a value that is not a number.
int RoundToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);

bool Approximately(float a, float b);
float MoveTowards(float from, float to, float maxStep);
float SmoothStep(float from, float to, float t);

/// Wraps into 0..length, also from below zero.
float Repeat(float value, float length);
float PingPong(float value, float length);

/// The shortest turn between two angles, within -180..180 degrees.
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);
float MoveTowardsAngle(float from, float to, float maxStep);

/// One step of a critically damped spring that arrives in about `smoothTime` seconds.
float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime);

}  // namespace tavrik
