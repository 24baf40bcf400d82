#include "battle/skills/CCoversMg.h"

#include "engine/Create.h"

CCoversMg* CCoversMg::create() {
    return engine::create(new CCoversMg());
}
