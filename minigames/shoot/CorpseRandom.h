#pragma once

namespace CJQ {

// The shooting game's "random in [0, 1)": one draw of the game's generator
// divided by 2^31. Each call is one draw, so callers draw into named locals in
// the order the rules give.
double CorpseRandom();

}  // namespace CJQ
