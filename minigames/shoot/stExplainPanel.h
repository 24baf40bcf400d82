#pragma once

namespace CJQ {

// What a confirm panel shows and how it answers; the owner fills one and hands
// it to CCorpseOtherTool::createPanel, which keeps its own copy.
struct stExplainPanel {
    // The owner's kind of panel, handed back through the panel to the callbacks.
    int nType = 0;
    // OK asks the registered judge; otherwise OK closes with success.
    bool bJudge = false;
    // OK and Cancel buttons.
    bool bButtons = true;
    // A touch outside the board closes the panel.
    bool bCloseOutside = false;
    // An empty sprite on the board where the owner can put an icon.
    bool bIconHolder = false;
    // The first label, UTF-8.
    char szQuestion[256] = {};
    // Shown after a judge answer of 1.
    char szSuccess[64] = {};
    // Shown after a judge answer of 2.
    char szFail[64] = {};
    // Shown after a judge answer of 3.
    char szOther[64] = {};
    // The second label.
    char szInfo[64] = {};
    // Diamonds shown on the cost line; 0 hides the line.
    int nCost = 0;
};

}  // namespace CJQ
