#pragma once

#include "engine/Node.h"
#include "engine/Weak.h"

// A member function of a node that takes the posted value.
using SEL_KXMsgHandler = void (engine::Node::*)(unsigned);

// Turns a member function of a class derived from Node into a bus handler.
#define kxmsg_selector(SELECTOR) static_cast<SEL_KXMsgHandler>(&SELECTOR)

// One message-bus subscription: a node and the member function a post calls.
// The node is not owned; the weak pointer reads null once the node is gone, so
// a subscriber that dies without removing itself is skipped instead of called.
struct st_KXCall_Func {
    engine::Weak<engine::Node> target;
    SEL_KXMsgHandler func = nullptr;
};
