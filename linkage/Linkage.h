#pragma once

#include "TPoint.h"

#include <array>

// The mechanism's state. It is module-level on purpose: the window, the scene and the joints all
// read it, and it lives for the whole run.
namespace linkage {

struct TPair {
    double x = 0;
    double y = 0;
};

enum TJoint : int { JointA = 0, JointB = 1, JointD = 2, JointE = 3 };

extern double StepsPerTurn;
extern double AngleStep; // crank increment per frame, and the crank's rate
extern double CrankLength;
extern double LeverShortArm;
extern double LeverLongArm;
extern double RodLength;
extern double GuideY;

extern TPair O; // crank pivot
extern TPair C; // lever pivot

extern double Phi1; // crank angle: the turn applied to A's start position
extern double Phi2Abs;
extern double Phi2Start;
extern double Phi2; // lever turn relative to the start
extern double Omega2;
extern double Phi3Abs;
extern double Phi3Start;
extern double Phi3; // rod turn relative to the start
extern double Omega3;

extern TPair A0;
extern TPair B0;
extern TPair D0;
extern TPair E0;

// 0 = A (crank end), 1 = B (short lever arm end), 2 = D (slider), 3 = E (long lever arm end).
extern std::array<TPoint, 4> Points;

// Sets every value above and builds the start configuration; running it again starts afresh.
void AssembleLinkage();
// One frame: moves A, B, D, E (each drawing its marker) and refreshes the angles and rates.
void StepLinkage();
// Resets the crank to exactly 0 once it has passed a full turn.
void WrapCrank();

} // namespace linkage
