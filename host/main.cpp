#include "engine/Log.h"

#include <cstdio>

int main() {
    engine::setLogEcho(true);
    engine::log("host: no game yet");
    return 0;
}
