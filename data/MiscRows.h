#pragma once

// Tutorial guides, shop packs, loading tips and mini-game unlocks.

#include <span>

namespace misc_rows {

// The lines of guides 1 to 10, in the order shown.
inline constexpr const char* kGuide1[] = {
    "一样的，先体验下新武器吧，可爱的南瓜头。",
    "看，来客人了！搬起南瓜，轻轻放在苍蝇的脑袋上！",
    "对哦，南瓜可是可以连续放两个。",
};
inline constexpr const char* kGuide2[] = {
    "很好，现在我们可以多一种方式折磨苍蝇了！",
    "请先把绝对零度拖拽至我们的技能栏位。",
    "点击开始继续轰炸苍蝇的盛宴吧！",
};
inline constexpr const char* kGuide3[] = {
    "来，让我们用新武器欢迎下我们的客人。",
    "对，然后轻轻放在苍蝇可爱的脑袋上。",
    "它们好像冻的要僵掉了！用火给它们取取暖吧！",
};
inline constexpr const char* kGuide4[] = {
    "看，来客人了！给他们铺上“红毯”吧！",
    "干得好，再画一道，这样比较保险点。",
    "是不是很棒？还有，记住！别让苍蝇靠近你的蛋糕！",
};
inline constexpr const char* kGuide5[] = {
    "我们似乎需要给火墙进行一个升级。",
    "当然，牛逼的装备总离不开金钱的代价。",
};
inline constexpr const char* kGuide6[] = {
    "哦，看我们得到了什么？好可爱的南瓜头。",
    "太棒了！快去告诉我们的客人！",
};
inline constexpr const char* kGuide7[] = {
    "在苍蝇亲吻你的蛋糕时，它可以帮助你。",
    "进行游戏时，晃动手机可以快速召唤它。",
};
inline constexpr const char* kGuide8[] = {
    "太可靠的小伙伴了，它们绝对都是专业的！",
    "必要时，我们需要告诉它们该去哪里。",
};
inline constexpr const char* kGuide9[] = {
    "蛋糕的节操要掉了！不能再忍了，拿起它。",
    "画出死亡的弧度，虽然可能会有点痛。",
    "它们去哪了？谁知道呢。",
};
inline constexpr const char* kGuide10[] = {
    "蛋糕在哭泣，拿起电磁炮，我本来不想动用它的。",
    "电磁炮的能量是有限的！",
};

// Guide n at index n - 1.
inline constexpr std::span<const char* const> kGuides[] = {
    kGuide1, kGuide2, kGuide3, kGuide4, kGuide5, kGuide6, kGuide7, kGuide8, kGuide9, kGuide10,
};

struct ShopRow {
    unsigned currency;
    unsigned payment;
    unsigned amount;
    unsigned price;
};

// currency (1 gold, 2 cakes, 3 diamonds), payment (4 money), amount, price in yuan.
inline constexpr ShopRow kShop[] = {
    {3, 4, 4, 2},
    {3, 4, 11, 5},
    {3, 4, 24, 10},
    {1, 4, 12000, 2},
    {1, 4, 31500, 5},
    {1, 4, 66000, 10},
    {2, 4, 500, 2},
    {2, 4, 1300, 5},
    {2, 4, 2750, 10},
};

// The makers' player chat group named by two tips. A placeholder: no real
// group is published.
inline constexpr const char* kChatGroup = "000000000";

struct TipRow {
    const char* text;
    // Non-null: the chat group number, then this, follows the text.
    const char* afterGroup;
};

// Loading tips numbered from 0.
inline constexpr TipRow kTips[] = {
    {"燃烧放在苍蝇出现的位置，可以空出手做别的哦！", nullptr},  // 0
    {"右下角的道具，可以帮助你脱离危机！", nullptr},  // 1
    {"玩四面埋伏，去挑战制作人员75000分的记录吧！！", nullptr},  // 2
    {"面粉苍蝇是不会吃蛋糕的哦，他只喜欢吃饺子！", nullptr},  // 3
    {"50关后的强化系统，是灭蝇的杀手锏！", nullptr},  // 4
    {"电磁炮，激光炮，装备后挑战关卡才会蓄力哦！", nullptr},  // 5
    {"苍蝇大王是不会攻击蛋糕的哦，他的出现是为了激励小弟！", nullptr},  // 6
    {"忍者苍蝇可是会闪避攻击的哦~", nullptr},  // 7
    {"升级技能会让你事半功倍。", nullptr},  // 8
    {"给鬼脸搭配一个好基友吧！它会很开心的！", nullptr},  // 9
    {"愤怒了？点击TEAM，火烧制作人吧，这可是有成就的！", nullptr},  // 10
    {"请在确保网络顺畅的情况下在商店里购买游戏道具！", nullptr},  // 11
    {"玩家的支持是苍蝇陆续出更新版的动力！", nullptr},  // 12
    {"制作团队的程序员听说都很帅呢！", nullptr},  // 13
    {"Q群：", " 和制作团队面对面吧！"},  // 14
    {"Q群：", " 提出你宝贵的意见吧！"},  // 15
    {"苍蝇的二维码，你扫过了吗？", nullptr},  // 16
    {"上下晃动手机可以快速触发道具哦！", nullptr},  // 17
    {"闪电球的电击效果，可以让苍蝇短时间麻痹。", nullptr},  // 18
    {"用分享将《Sprocklet》告诉你的小伙伴们吧！", nullptr},  // 19
    {"通关50关，即可开启无尽模式和挑战全新的50关！", nullptr},  // 20
    {"毒雾对幽灵苍蝇有针对性伤害！", nullptr},  // 21
    {"蜘蛛网可以封住忍者苍蝇的闪避哦！", nullptr},  // 22
    {"胖苍蝇有自我恢复的能力哦！", nullptr},  // 23
    {"假蛋糕可以帮你暂时吸引附近苍蝇的注意力哦！", nullptr},  // 24
    {"漩涡可以旋走正在吃蛋糕的苍蝇哦！", nullptr},  // 25
    {"冰冻范围内，苍蝇会被减速哦！", nullptr},  // 26
    {"开启驱蚊声波,蚊虫去无踪！", nullptr},  // 27
    {"小蜘蛛，专业灭蝇，辅助卖萌！你值得拥有！", nullptr},  // 28
    {"巴布的技能是：宇宙无敌乾坤霹雳蛛蛛屁！", nullptr},  // 29
    {"火玫瑰可以同时网住多只苍蝇哦！", nullptr},  // 30
    {"商店出售蛋糕、金币、钻石哦！", nullptr},  // 31
    {"通关奖励是靠你守护的蛋糕的星级决定的哦！", nullptr},  // 32
    {"Tumbra切，越低的位置分数就会越高！", nullptr},  // 33
    {"升级南瓜手雷，最多可以同时释放4个哦！", nullptr},  // 34
    {"升级燃烧，最多可以同时释放3条哦！", nullptr},  // 35
    {"Tumbra找：越快找到正确的牌分数越高！", nullptr},  // 36
    {"Tumbra射：蓄力越久威力越强哦！", nullptr},  // 37
    {"Tumbra射：请瞄准了再射哦！箭可是会用光的！", nullptr},  // 38
    {"Tumbra射：穿透箭可以直接击飞苍蝇！", nullptr},  // 39
    {"无尽关卡的波次越高，奖励越高哦！", nullptr},  // 40
    {"如果蛋糕被苍蝇吃掉了,那你就只能饿肚子了。", nullptr},  // 41
};

struct GameOpenRow {
    bool secondSet;
    unsigned stage;
    unsigned price;
};

// Mini-game n at index n - 1: second-set flag, free after stage, price in diamonds.
inline constexpr GameOpenRow kGameOpen[] = {
    {false, 14, 2},
    {false, 26, 2},
    {false, 36, 2},
    {false, 46, 5},
};

}  // namespace misc_rows
