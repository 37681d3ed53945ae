#pragma once

namespace engine::Mathf {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1.17549435e-38f;
/// Vectors whose length is at most this normalise to zero.
inline constexpr float kNormalizeEpsilon = 1e-5f;
/// Two vectors whose lengths multiply to less than this are 0 degrees apart.
inline constexpr float kAngleEpsilon = 1e-15f;

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
int Clamp(int v, int lo, int hi);
/// Fraction clamped to [0, 1].
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);
/// The target when it lies within maxDelta, else maxDelta towards it.
float MoveTowards(float current, float target, float maxDelta);
/// Like MoveTowards, but the shorter way round a 360-degree circle.
float MoveTowardsAngle(float current, float target, float maxDelta);
/// Difference target - current wrapped to (-180, 180].
float DeltaAngle(float current, float target);
/// Wraps t into [0, length).
float Repeat(float t, float length);
/// Rounds to the nearest whole number, halves to even.
float Round(float v);
int RoundToInt(float v);
int FloorToInt(float v);
int CeilToInt(float v);
/// Rounds to `decimals` places, halves to even (v * 10^d rounded, then divided back).
float RoundTo(float v, int decimals);
float SmoothStep(float from, float to, float t);
bool Approximately(float a, float b);
float Sign(float v); ///< 1 for v >= 0, else -1

} // namespace engine::Mathf
