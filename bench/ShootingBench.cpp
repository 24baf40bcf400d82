#include "GameLaunch.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/testing/Input.h"
#include "minigames/shoot/CCorpseFly.h"
#include "minigames/shoot/CCorpseManager.h"
#include "minigames/shoot/CCorpseSpider.h"

#include <benchmark/benchmark.h>

namespace {

namespace et = engine::testing;

constexpr int kLiveFlies = 40;
constexpr int kSilks = CJQ::CCorpseSpider::kSilkSlots;

// A listed fly of the field, standing still at the point with health no silk takes.
void addStillFly(CJQ::CCorpseManager* field, const engine::Point& at) {
    field->addCorpseFly(field->m_nTick, true);
    CJQ::CCorpseFly* fly = field->getFlies().back();
    fly->unscheduleAllSelectors();
    fly->m_pSprite->stopAllActions();
    fly->m_stFly.fHp = static_cast<float>(bench::kToughFly);
    fly->m_pSprite->setPosition(at);
}

// The shooting field past its opening, halted, with 40 live flies on the right
// half and every silk slot flying on the left half (no silk within any fly's
// reach, so the judge runs every distance test and changes nothing), and
// the given number of flies listed that have left the field.
CJQ::CCorpseManager* buildField(std::int64_t goneFlies) {
    if (bench::launchGame() == nullptr) {
        return nullptr;
    }
    CGameManager::Instance()->runScene(E_SCENE_CORPSE_GAME, E_TRANSITION_CROSS_FADE);
    CJQ::CCorpseManager* field = CJQ::CCorpseManager::m_pThis;
    if (field == nullptr || !bench::stepUntil([field] { return field->m_nTick >= 1 && field->isModalShown(); })) {
        return nullptr;
    }
    bench::stepUntil([] { return !engine::Director::getInstance()->isInTransition(); });
    et::tap(engine::Point(100, 100));
    bench::stepUntil([field] { return field->m_nTick >= 3; });
    et::tap(engine::Point(100, 300));
    for (CJQ::CCorpseFly* fly : field->getFlies()) {
        fly->setVisible(false);
    }
    for (std::int64_t i = 0; i < goneFlies; ++i) {
        addStillFly(field, engine::Point(700, 400));
        field->getFlies().back()->setVisible(false);
    }
    field->update(static_cast<float>(bench::kFrame));
    for (int i = 0; i < kLiveFlies; ++i) {
        addStillFly(field, engine::Point(600.0f + 40.0f * static_cast<float>(i % 8),
                                         300.0f + 60.0f * static_cast<float>(i / 8)));
    }
    CJQ::CCorpseSpider* spider = field->getSpider();
    for (int i = 0; i < kSilks; ++i) {
        spider->addSilk(false, 90.0f);
        CJQ::st_Silk& silk = CJQ::CCorpseSpider::vtSilkList[static_cast<std::size_t>(i)];
        silk.pSprite->stopAllActions();
        silk.pSprite->setPosition(100.0f + 2.5f * static_cast<float>(i), 250.0f + static_cast<float>(i % 10) * 30.0f);
    }
    field->pauseAll();
    return field;
}

// One frame of the shooting field's judge and leaving step.
void BM_ShootingFrame(benchmark::State& state) {
    et::Harness harness;
    CJQ::CCorpseManager* field = buildField(state.range(0));
    if (field == nullptr) {
        state.SkipWithError("the shooting field did not come up");
        return;
    }
    for (auto _ : state) {
        field->update(static_cast<float>(bench::kFrame));
    }
    state.counters["listed"] = static_cast<double>(field->getFlies().size());
    engine::testing::resetAll();
}
BENCHMARK(BM_ShootingFrame)
    ->Arg(0)
    ->Arg(3000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(bench::kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace
