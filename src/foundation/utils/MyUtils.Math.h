#pragma once
// Tolerance comparisons of single-precision values and snapping to a grid. Every function takes
// its tolerance explicitly as the last argument.

#include <cstdint>

bool Float_IsZero(float V, float Epsilon);
bool Float_IsNotZero(float V, float Epsilon);
bool Float_IsPositive(float V, float Epsilon);
bool Float_IsPositiveOrZero(float V, float Epsilon);
bool Float_IsNegative(float V, float Epsilon);
bool Float_IsNegativeOrZero(float V, float Epsilon);
bool Float_IsInteger(float V, float Epsilon);
int32_t Float_Sign(float V, float Epsilon);

// Comparisons: the one-value test applied to A - B (computed in single precision).
bool Float_IsEqual(float A, float B, float Epsilon);
bool Float_IsNotEqual(float A, float B, float Epsilon);
bool Float_IsGreater(float A, float B, float Epsilon);
bool Float_IsGreaterOrEqual(float A, float B, float Epsilon);
bool Float_IsLess(float A, float B, float Epsilon);
bool Float_IsLessOrEqual(float A, float B, float Epsilon);
int32_t Float_Compare(float A, float B, float Epsilon);

// Grid helpers (Step > 0). The tolerance of the multiple test is in units of the step.
bool Float_IsMultipleOf(float Value, float Step, float Epsilon);
float Float_GetRemainder(float Value, float Step, float Epsilon);
float Float_NextStep(float Value, float Step, float Epsilon);
float Float_PrevStep(float Value, float Step, float Epsilon);
float Float_RoundToStep(float Value, float Step, float Epsilon);

// Delphi-style rounding: half to even.
int32_t Math_Round(double V);
