#pragma once

namespace engine {

class Ref;
class Node;

// Member functions that the engine calls back on a target object.
using SEL_SCHEDULE = void (Ref::*)(float);
using SEL_CallFunc = void (Ref::*)();
using SEL_CallFuncN = void (Ref::*)(Node*);
using SEL_CallFuncND = void (Ref::*)(Node*, void*);
using SEL_MenuHandler = void (Ref::*)(Ref*);

}  // namespace engine

// Turn a member function of a class derived from Ref into the engine's callback type.
#define schedule_selector(SELECTOR) static_cast<engine::SEL_SCHEDULE>(&SELECTOR)
#define callfunc_selector(SELECTOR) static_cast<engine::SEL_CallFunc>(&SELECTOR)
#define callfuncN_selector(SELECTOR) static_cast<engine::SEL_CallFuncN>(&SELECTOR)
#define callfuncND_selector(SELECTOR) static_cast<engine::SEL_CallFuncND>(&SELECTOR)
#define menu_selector(SELECTOR) static_cast<engine::SEL_MenuHandler>(&SELECTOR)
