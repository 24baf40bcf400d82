#pragma once

#include <vector>

// The achievement judge: one judge operation per occasion on which achievements
// can be met. A judge empties the queue of newly met ids, then tests its fixed
// list of ids in order: an id whose profile state is not 0 is skipped, and one
// whose condition holds moves to state 1 at once, saved (the profile posts
// message 18 with the id), and joins the queue. States only rise, and nothing
// else changes. The condition is chosen by the id, from one table that every
// judge shares, with the parameter and target of the id's record; a few ids
// have fixed targets. Conditions on the running battle read its statistics and
// fly layer through the game manager's battle layer and are not met when no
// battle lives. The award layers and the achievement list copy the queue and
// leave it as it is.
class CAchievementMg {
public:
    // The one judge; null until its first use.
    static CAchievementMg* m_pThis;
    // The judge, made on first use; a reset of the game's globals deletes it.
    static CAchievementMg* Instance();
    // Deletes the judge; the next use makes a fresh one.
    static void destroyInstance();

    CAchievementMg() = default;
    virtual ~CAchievementMg() = default;
    CAchievementMg(const CAchievementMg&) = delete;
    CAchievementMg& operator=(const CAchievementMg&) = delete;

    // A stage was won: the ids 1 to 9, 16 to 19, 26 to 51, 68, 86 to 88 and 94 to 98.
    void achieveJudgeVictory();
    // A battle was given up or an endless wave held: the ids 5 to 9, 16 to 18, 26
    // to 46, 48 to 51 and 94 to 98, followed in an endless battle by 52 to 61 and
    // 99 to 102.
    void achieveJudgeDefeated();
    // A mini-game ended: the ids 26 to 30 and 69 to 85.
    void achieveJudgeSmallGame();
    // A team member's hit points were stored: the id 62.
    void achieveJudgeLogin();
    // A pet was bought: the ids 20 to 22 and 48 to 51.
    void achieveJudgeSpiderBuy();
    // A skill was levelled up: the ids 10 to 12 and 48 to 51.
    void achieveJudgeSkillLvUp();
    // A talent was upgraded: the ids 13 to 15 and 48 to 51.
    void achieveJudgeSkillIntenSify();
    // A cake reward was collected: the ids 29, 30 and 48 to 51.
    void achieveJudgeAchievement();
    // The achievement list was built: the ids 63 to 67.
    void achieveJudgeShare();
    // A pet was upgraded: the ids 23 to 25 and 48 to 51.
    void achieveJudgeSpiderIntenSify();
    // The open shop refreshed its counters: the ids 26 to 30.
    void achieveJudgeShop();
    // A pet's follower was bought: the ids 89 to 93.
    void achieveJudgeBuySmallSpider();

    // The ids met by the latest judge, in the order tested.
    std::vector<unsigned> getNewAchieves() const { return m_vNewAchieves; }

private:
    // Empties the queue, then tests the ids in order.
    void _judge(const std::vector<unsigned>& ids);
    // Tests one id: still open, its condition met, then stored and queued.
    void _judgeId(unsigned id);
    // Whether the condition of the id holds now; false for an id without one.
    static bool _isMet(unsigned id);

    std::vector<unsigned> m_vNewAchieves;
};
