/*
 * Every tolerance test comes down to a few one-value tests, and comparisons apply these to the
 * difference A - B. The step functions build on the same tests: the quotient by the step decides
 * whether a value lies on the grid, and the remainder gives its distance from the line below.
 */
#include "MyUtils.Math.h"

#include <cmath>

bool Float_IsZero(float V, float Epsilon)
{
    // The bound is strict, so an Epsilon of 0 would not accept even 0.
    return std::fabs(V) < Epsilon;
}
bool Float_IsNotZero(float V, float Epsilon)
{
    return !Float_IsZero(V, Epsilon);
}
bool Float_IsPositive(float V, float Epsilon)
{
    return V > Epsilon;
}
bool Float_IsPositiveOrZero(float V, float Epsilon)
{
    return Float_IsPositive(V, Epsilon) || Float_IsZero(V, Epsilon);
}
bool Float_IsNegative(float V, float Epsilon)
{
    return V < -Epsilon;
}
bool Float_IsNegativeOrZero(float V, float Epsilon)
{
    return Float_IsNegative(V, Epsilon) || Float_IsZero(V, Epsilon);
}

bool Float_IsInteger(float V, float Epsilon)
{
    return Float_IsEqual(V, static_cast<float>(std::nearbyint(V)), Epsilon);
}

int32_t Float_Sign(float V, float Epsilon)
{
    if (Float_IsZero(V, Epsilon)) return 0;
    return Float_IsPositive(V, Epsilon) ? 1 : -1;
}

bool Float_IsEqual(float A, float B, float Epsilon)
{
    return Float_IsZero(A - B, Epsilon);
}
bool Float_IsNotEqual(float A, float B, float Epsilon)
{
    return Float_IsNotZero(A - B, Epsilon);
}
bool Float_IsGreater(float A, float B, float Epsilon)
{
    return Float_IsPositive(A - B, Epsilon);
}
bool Float_IsGreaterOrEqual(float A, float B, float Epsilon)
{
    return Float_IsPositiveOrZero(A - B, Epsilon);
}
bool Float_IsLess(float A, float B, float Epsilon)
{
    return Float_IsNegative(A - B, Epsilon);
}
bool Float_IsLessOrEqual(float A, float B, float Epsilon)
{
    return Float_IsNegativeOrZero(A - B, Epsilon);
}
int32_t Float_Compare(float A, float B, float Epsilon)
{
    // Equality within a tolerance does not carry over: with Epsilon 0.1, 0 equals 0.06 and 0.06
    // equals 0.12, yet 0 is less than 0.12.
    return Float_Sign(A - B, Epsilon);
}

bool Float_IsMultipleOf(float Value, float Step, float Epsilon)
{
    return Float_IsInteger(Value / Step, Epsilon);
}

// The remainder keeps the sign of the value (the fraction of the quotient is signed).
float Float_GetRemainder(float Value, float Step, float Epsilon)
{
    // Without this, 9.99 with step 5 would leave about 4.99 instead of 0 at a tolerance of 0.01.
    if (Float_IsMultipleOf(Value, Step, Epsilon)) return 0.0f;
    const float Q = Value / Step;
    const float Frac = Q - std::trunc(Q);
    return Frac * Step;
}

// The snapping functions need the distance above the grid line below the value, in [0, Step):
// a negative (signed) remainder is moved up by one step, so negative values snap the same way as
// positive ones.
static float GridRemainder(float Value, float Step, float Epsilon)
{
    float R = Float_GetRemainder(Value, Step, Epsilon);
    // For -7 with step 5 the remainder -2 becomes 3, the distance from -10.
    if (R < 0.0f) R += Step;
    return R;
}

float Float_NextStep(float Value, float Step, float Epsilon)
{
    const float R = GridRemainder(Value, Step, Epsilon);
    float Gap = Step - R;
    // A value less than a tenth of a step below a line counts as on it and moves a whole step:
    // with step 5, 7 goes to 10, but 9.8 to 14.8.
    if (Float_IsZero(Gap, 0.1f * Step)) Gap = Step;
    return Value + Gap;
}

float Float_PrevStep(float Value, float Step, float Epsilon)
{
    float R = GridRemainder(Value, Step, Epsilon);
    if (Float_IsZero(R, 0.1f * Step)) R = Step;
    return Value - R;
}

float Float_RoundToStep(float Value, float Step, float Epsilon)
{
    const float R = GridRemainder(Value, Step, Epsilon);
    if (R == 0.0f) return Value;
    float Result = Value - R;
    // An exact half stays on the lower line: with step 5, 7.5 gives 5 and -7.5 gives -10.
    if (R > Step / 2.0f) Result += Step;
    return Result;
}

int32_t Math_Round(double V)
{
    // Ties follow the default rounding mode: 2.5 gives 2, 3.5 gives 4. The result must fit in 32
    // bits, or the cast is undefined.
    return static_cast<int32_t>(std::nearbyint(V));
}
