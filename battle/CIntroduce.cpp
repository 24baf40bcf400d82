/*
 * Plays a stage's dialogue page by page. Showing it turns the first page and starts the entrance,
 * whose last action lets taps count; each tap then goes through _updateResume until the line
 * number has passed the last line, and the next tap starts the exit and hands over to the battle.
 * setIntroduceType has to run before the showing, since it sets the line number to 1, and with the
 * initial 0 the first page would leave the label's placeholder text standing. The lines are not
 * kept here but read from the current stage whenever they are needed.
 */
#include "battle/CIntroduce.h"

#include "base/GameRandom.h"
#include "battle/BattleData.h"
#include "battle/CDoctor.h"
#include "battle/CGameCore.h"
#include "battle/ui/CGetSkillUI.h"
#include "engine/CallFunc.h"
#include "engine/Create.h"
#include "engine/DelayTime.h"
#include "engine/JumpTo.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "frame/KXAudio.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/KXCommon.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kFont = "ArialRoundedMTBold";
constexpr std::uint32_t kBeforeFight = 1;
constexpr std::uint32_t kAfterVictory = 2;
// The narrator's three voices are sound effects 26 to 28.
constexpr unsigned kFirstVoice = 26;
constexpr long kVoiceCount = 3;
// Where the box rests, and where it grows out of and shrinks back into the narrator.
const engine::Point kBoxRest(580.0f, 150.0f);
const engine::Point kBoxHidden(320.0f, 260.0f);
constexpr float kBoxTiny = 0.0001f;

// Whether the type reads one of the stage's two line lists.
bool readsLines(std::uint32_t type) {
    return type == kBeforeFight || type == kAfterVictory;
}

// The lines of a dialogue type in the current stage; none for an unreadable stage.
std::vector<std::string> stageLines(std::uint32_t type) {
    st_Stage_DB stage;
    // An unreadable stage counts as a dialogue without lines, so the first tap that counts closes
    // it instead of leaving the player stuck.
    if (!ReadCurrentStage(stage)) {
        return {};
    }
    return type == kBeforeFight ? stage.task.dialogueBefore : stage.task.dialogueAfter;
}

}  // namespace

CIntroduce* CIntroduce::create() {
    return engine::create(new CIntroduce());
}

bool CIntroduce::init() {
    engine::log("CIntroduce::init");
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    m_pDoctor = CDoctor::create();
    m_pDialogBox = engine::Sprite::createWithSpriteFrameName("Introduce_DialogBox.png");
    m_pTextLabel = CKXLabelTTF::create("介绍", kFont, 32.0f, engine::Size(440.0f, 200.0f), engine::TextHAlignment::Left,
                                       engine::TextVAlignment::Center);
    m_pClickLabel = CKXLabelTTF::create("点击继续", kFont, 32.0f, engine::Size(240.0f, 100.0f),
                                        engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    if (m_pDoctor == nullptr || m_pDialogBox == nullptr || m_pTextLabel == nullptr || m_pClickLabel == nullptr) {
        return false;
    }
    m_pDoctor->setPosition(30.0f, -10.0f);
    addChild(m_pDoctor);
    m_pDialogBox->setPosition(kBoxRest);
    addChild(m_pDialogBox);
    m_pTextLabel->setPosition(350.0f, 180.0f);
    m_pDialogBox->addChild(m_pTextLabel);
    m_pClickLabel->setPosition(510.0f, 50.0f);
    m_pDialogBox->addChild(m_pClickLabel);
    setStateEnabled(true);
    return true;
}

void CIntroduce::setIntroduceType(unsigned type) {
    m_iIntroduceType = type;
    m_iLineIndex = 1;
    m_iVoiceEffect = 0;
}

void CIntroduce::setUpdate(bool update) {
    if (!update) {
        return;
    }
    // The page has to be turned before the entrance starts. _actionBox stops every action of the
    // box, so in the other order it would drop the entrance together with the callback that lets
    // taps count.
    _updateResume();
    _introduceStartAction();
}

bool CIntroduce::onTouchBegan(engine::Touch* /*touch*/) {
    if (!isReallyVisible(this)) {
        return false;
    }
    // During the entrance and the exit a tap is swallowed but turns no page, so it cannot reach
    // what lies below.
    if (!m_bTouchReady) {
        return true;
    }
    if (readsLines(m_iIntroduceType) && _lineCount() < m_iLineIndex) {
        _introduceEndAction();
        _leaveDialogue();
        // Without this, a second tap during the exit would run the exit and the handover again.
        m_bTouchReady = false;
        return true;
    }
    _updateResume();
    return true;
}

void CIntroduce::_updateResume() {
    // The voice of the page before is cut off, so quick taps do not make the narrator talk over
    // himself.
    if (m_iVoiceEffect != 0) {
        StopAudioEffect(m_iVoiceEffect);
    }
    // Drawn whether or not the effects are on, so a seed replays the same battle either way.
    const long draw = gameRandom().lrand48();
    // The remainder is 0 to 2: a draw of 7 leaves 1 and plays effect 27.
    const unsigned voice = kFirstVoice + static_cast<unsigned>(draw % kVoiceCount);
    PlayAudioEffect(voice, false);
    m_iVoiceEffect = voice;
    m_pDoctor->doctorAction();
    _actionBox();
    if (readsLines(m_iIntroduceType)) {
        const std::vector<std::string> lines = stageLines(m_iIntroduceType);
        // The number is 1-based, so 0 must be kept out before the subtraction below. Past the last
        // line the label keeps its text.
        if (m_iLineIndex >= 1 && m_iLineIndex <= lines.size()) {
            m_pTextLabel->setString(lines[m_iLineIndex - 1]);
        }
    }
    ++m_iLineIndex;
}

void CIntroduce::_introduceStartAction() {
    m_pDoctor->doctorStartAction();
    m_pDialogBox->setScale(kBoxTiny);
    m_pDialogBox->setPosition(kBoxHidden);
    // The box stays tiny for 0.55 s, then grows while it moves to its resting place, overshoots to
    // 1.05 and settles at 1.
    m_pDialogBox->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.55f),
        engine::Spawn::create(engine::MoveTo::create(0.2f, kBoxRest), engine::ScaleTo::create(0.2f, 1.0f)),
        engine::ScaleTo::create(0.05f, 1.05f), engine::ScaleTo::create(0.1f, 1.0f),
        engine::CallFunc::create(this, callfunc_selector(CIntroduce::_callStartTouch))));
}

void CIntroduce::_introduceEndAction() {
    // The hiding hangs on the box's own actions, 0.2 s of shrinking and 0.5 s of waiting. Stopping
    // them in that time would leave the dialogue shown.
    m_pDialogBox->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(0.2f, kBoxHidden), engine::ScaleTo::create(0.2f, kBoxTiny)),
        engine::DelayTime::create(0.5f), engine::CallFunc::create(this, callfunc_selector(CIntroduce::_callOffShow))));
    m_pDoctor->doctorEndAction();
}

void CIntroduce::_actionBox() {
    // A page turned in mid-hop would otherwise add a second hop to the running one. The position
    // is set back as well, since the stopped hop may have left the box in the air.
    m_pDialogBox->stopAllActions();
    m_pDialogBox->setPosition(kBoxRest);
    m_pDialogBox->runAction(engine::JumpTo::create(1.5f, kBoxRest, 10.0f, 2));
}

void CIntroduce::_callStartTouch() {
    m_bTouchReady = true;
}

void CIntroduce::_callOffShow() {
    setShow(false);
}

void CIntroduce::_leaveDialogue() {
    CGameCore* battle = CGameCore::running();
    if (battle == nullptr) {
        return;
    }
    // Only type 1 starts the fight; the other types open the reward popup, which is null when the
    // loading made none for this stage.
    if (m_iIntroduceType == kBeforeFight) {
        battle->enterFight();
        return;
    }
    if (battle->m_pGetSkillUI != nullptr) {
        battle->m_pGetSkillUI->setShow(true);
    }
}

std::size_t CIntroduce::_lineCount() const {
    return stageLines(m_iIntroduceType).size();
}
