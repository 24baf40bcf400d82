#pragma once

class CPlayer;

// The gates of the second set of stages, one before each block of ten: gate g
// stands before second-set stage 10 x (g - 1) + 1 (campaign stages 51, 61, 71,
// 81 and 91). A closed gate opens for good once its stars are reached: 120
// classic stars for gate 1, and for gates 2 to 5 25, 55, 85 and 115 stars of
// second-set stages 1 up to 10, 20, 30 and 40; both sums stop at the first
// stage without stars. The stage map and the victory popup open gates only
// through this test. A closed gate is also bought open for g diamonds.

// Gate 1..5 is open after the call: it was open already, or it was closed and its
// stars are reached, which opens it in the profile (flushed). False for a closed
// gate short of its stars and for any other gate number; nothing is written then.
bool openStageGate(CPlayer& player, unsigned gate);

// The gate standing before second-set stage 1 to 50 (1, 11, 21, 31, 41 give gates
// 1 to 5); 0 for a stage no gate stands before.
unsigned stageGateBefore(unsigned secondSetStage);
// The stars gate 1..5 needs; 0 for any other gate number.
unsigned stageGateStars(unsigned gate);
// The last second-set stage (1 to 50) whose stars gate 2..5 counts; 0 for gate 1,
// which counts the classic stars, and for any other gate number.
unsigned stageGateLastCounted(unsigned gate);
// The diamonds that buy gate 1..5 open: the gate's number; 0 for any other gate.
unsigned stageGatePrice(unsigned gate);
