/*
 * Ties the values CPlayer persists to their names in the settings store: a single value has one
 * constant, an indexed value an array. CPlayer's _store and _read take the value array and the key
 * array with one shared length N, so a list that differs in length from its member does not
 * compile. The order within a list is not checked, and swapping two entries silently exchanges the
 * stored values of two indexes. kAllGroups views these same constants, so code can walk the keys
 * without naming each one.
 */
#pragma once

#include <array>
#include <cstddef>
#include <span>

// Every key of the stored profile, in one place. Each persisted value has its
// own fixed four-character key; element i - 1 of a list is the key of index i.
// The keys are the stored-file format: a changed key loses that value in every
// existing profile. "2dUl", "dKMw" and "ojgS" are written both by the plain and
// by the adding currency setters.
namespace PlayerKeys {

// Set true as the last write of a complete new profile.
inline constexpr const char* kProfileExists = "eflf";

// Holds text such as "_cn", unlike the numbers and switches that CPlayer's two _write overloads
// store.
inline constexpr const char* kLanguage = "Lcae";
inline constexpr const char* kOpenSound = "xbhg";
inline constexpr const char* kOpenAudioEffect = "KKKP";
inline constexpr const char* kOpenKilledFlies = "512i";
inline constexpr const char* kGold = "2dUl";
inline constexpr const char* kCake = "dKMw";
inline constexpr const char* kDiamond = "ojgS";
// Lifetime earnings, kept apart from the balance so that spending does not lower them.
// setGoldSetup and setCakeSetup raise them with a flush even when their own flush argument is
// false. Diamonds have a balance and a top-up total but no lifetime key.
inline constexpr const char* kGoldTotal = "33ol";
inline constexpr const char* kCakeTotal = "WOCn";
inline constexpr const char* kSkillSlots = "v5dY";
inline constexpr const char* kEquipItem = "R8rz";
// A flag of its own beside the three kItemSlotsOpen entries; writing one does not change the
// other.
inline constexpr const char* kSecItemSlotOpen = "YYu7";
inline constexpr const char* kOpenNewWould = "dw87";
inline constexpr const char* kEndlessScore = "CWqp";
// The wave and the cake health in kEndlessCheeseHpRatio together describe the saved run, so they
// have to be written as a pair. resetEndlessRun puts them back to 1 and 100.
inline constexpr const char* kEndlessCount = "j87h";
// The best wave outlives a run: its setter only raises it, and resetEndlessRun leaves it alone.
inline constexpr const char* kEndlessCountMax = "mnWi";
inline constexpr const char* kEndlessCheeseHpRatio = "9cv7";
inline constexpr const char* kGameScore = "Ghsz";
inline constexpr const char* kKillFlyCount = "tmee";
inline constexpr const char* kItemUsedCount = "tu2q";
inline constexpr const char* kNoUseharmSkillPass = "vV1s";
inline constexpr const char* kSkillBeforeKillBoss = "KD74";
inline constexpr const char* kGetPrice = "66ss";
// The saved shooting run is spread over this stage, the score, the cakes left, the continue flag
// and the two kCorpse arrow lists. Each has its own setter, so saving a run means calling them all
// before the store is flushed.
inline constexpr const char* kCorpseCout = "KHJ9";
// The number under this key is masked by the caller, so whoever reads it must undo the same mask.
inline constexpr const char* kCorpseScore = "22Hy";
inline constexpr const char* kCorpseCakeNums = "jy7Y";
// True means the run has ended and no resume is offered; a run that can be resumed is stored as
// false.
inline constexpr const char* kCorpseOpenContinue = "54Lo";
inline constexpr const char* kRMBForGold = "OK21";
inline constexpr const char* kRMBForCake = "00OO";
inline constexpr const char* kRMBForDiamond = "XXX1";

// Skills 1 to 8 come first, then items 9 to 12. Item 9 therefore has its level at element 8,
// "es03", but its stock at element 0 of kItemUseNums, "yytR".
inline constexpr std::array<const char*, 12> kSkillLvUp = {"pjSd", "1rgW", "WPF6", "39G6", "pLNz", "qqSa",
                                                           "2V36", "TCAw", "es03", "gtrF", "DBs5", "LLpY"};
// Indexed by bar slot, with the skill id as the stored value and 0 for an empty slot.
inline constexpr std::array<const char*, 5> kEquipSkill = {"8Llp", "es0V", "rUfC", "cZl8", "85Kh"};
// This list and kItemUseNums start at item 9, so the element is the id minus 9, not minus 1: item
// 11 gives 11 - 9 = 2, "4skM".
inline constexpr std::array<const char*, 4> kItemSaveProgress = {"ystR", "ps88", "4skM", "fsHd"};
inline constexpr std::array<const char*, 4> kItemUseNums = {"yytR", "pq88", "49kM", "fhHd"};
// Only the talent levels are stored. The skill and spider records they strengthen are derived
// again after loading and have no keys.
inline constexpr std::array<const char*, 3> kSkillIntensifyLv = {"l0Pb", "QrG5", "sas0"};
inline constexpr std::array<const char*, 3> kItemSlotsOpen = {"E45T", "m20N", "yukA"};
// Unlocked and usable are separate facts: a spider can be unlocked here while kSpiderCanUse still
// says it has not been bought.
inline constexpr std::array<const char*, 4> kSpiderUnlocked = {"hbV0", "XQry", "W21o", "pmsz"};
inline constexpr std::array<const char*, 4> kSpiderCanUse = {"ig80", "WSsl", "QmkP", "csXZ"};
inline constexpr std::array<const char*, 4> kSpiderIntensifyLv = {"3651", "dwPM", "521Y", "HGF5"};
inline constexpr std::array<const char*, 4> kSpiderFollowersNums = {"s975", "s134", "s987", "s789"};
// Two entries for two pet slots, although there are four spiders; the spider kind is the stored
// value.
inline constexpr std::array<const char*, 2> kEquipSpider = {"92Lu", "a4aW"};
// Full rows hold 13 keys, so stage 14 opens the second row with "eENV". Progress counts leading
// stages with a star, so if stage 5 alone read 0, getCurrFinishedStage would stop at 4 whatever
// the later stages hold.
inline constexpr std::array<const char*, 50> kFinishedStars = {
    "i88U", "NNdX", "kkJ5", "qpoq", "228B", "85V1", "VSa6", "il30", "7Wr5", "yt5U", "wca3", "Wkmm", "33VY",
    "eENV", "apP0", "gfFj", "XMmj", "pLa5", "PVvg", "Iu39", "Xadk", "OOXX", "0X0D", "kOU6", "mift", "kDj8",
    "5513", "696F", "UF0l", "VFmM", "sA5O", "ddXO", "MMBx", "3800", "4LgR", "UUcK", "XNHb", "BXZ8", "dFWa",
    "ppTg", "IDk8", "45R3", "94LL", "300Y", "Q000", "cs99", "OlgG", "HHih", "eryu", "21Pv"};
inline constexpr std::array<const char*, 50> kNewStageFinishedStars = {
    "ksgr", "ftEQ", "f663", "YT51", "fgt0", "tgfW", "ghAC", "DSv8", "jnsw", "eQQ1", "VDF0", "QQQ6", "ADq7",
    "BMW6", "Benz", "ghV5", "V55V", "dgj9", "DDFG", "gnhj", "XXS2", "GWfg", "nm33", "etg7", "Dbgj", "3629",
    "CV88", "HEw9", "VBVB", "fgW5", "ghjp", "PKb0", "VGGW", "dgd3", "2589", "366G", "dfdl", "QFVG", "VB21",
    "gjkl", "362Q", "GHJb", "32Vs", "putv", "000k", "QFhj", "555P", "hkks", "ftg7", "VBmp"};
// Gate g stands before second-set stage (g - 1) * 10 + 1: gate 3 gives 21 and uses "F65V".
inline constexpr std::array<const char*, 5> kOpenStage = {"jksd", "ddWF", "F65V", "QW8V", "fh33"};
// Shares its index with kShareAchievemet, so a new achievement needs an entry at the same position
// in both: achievement 27 is "qOpl" here and "OmVv" there. Append new ones at the end to keep the
// earlier positions.
inline constexpr std::array<const char*, 102> kAchieveState = {
    "4004", "321O", "pQw0", "HgjF", "ec01", "CCZd", "d5Nu", "kaSs", "009I", "nbh6", "sfhj", "s62g", "eh51",
    "guSS", "2240", "33D9", "5Ty7", "877o", "vqCc", "fr08", "6697", "411Q", "2Y37", "Doud", "mini", "NIma",
    "qOpl", "LLL9", "999O", "vdaT", "tTuy", "pSA8", "pikV", "5183", "4dCS", "lpq2", "dEyb", "B8g4", "903K",
    "26L5", "zwjj", "Tq7w", "QSB2", "5566", "ds8I", "klPo", "q33V", "Bhfg", "GFsa", "u85g", "33MN", "3Mn3",
    "ruQ4", "2641", "0OOV", "dbBV", "0hDg", "lIuv", "620s", "kos9", "vvvA", "WWVy", "OPD4", "Zp4e", "KOjq",
    "581s", "pplz", "365m", "MMKQ", "dgr3", "yjl8", "Sgr1", "QWnn", "sdWp", "nhwc", "ssf3", "ef98", "8974",
    "ff99", "sbQA", "fhh3", "ff58", "sdt7", "Srso", "d5es", "s5wf", "iwjs", "5s5w", "ss95", "onx4", "slkj",
    "OWJ8", "8ss5", "jxqd", "as4s", "kwas", "SWJa", "655s", "ghW5", "GGKI", "6951", "ff21"};
// Counts per fly type; the overall count under kKillFlyCount has its own setter and is not summed
// from these.
inline constexpr std::array<const char*, 13> kKillNums = {"1kUy", "kmMM", "dwwW", "2659", "IjhI", "Wsa0", "2Po2",
                                                          "iPad", "iPos", "RRaq", "RGqf", "Rnqs", "Rhhj"};
inline constexpr std::array<const char*, 8> kSkillUsed = {"747T", "pLvN", "320Y", "YYUU",
                                                          "lspI", "ds22", "de3Q", "df94"};
inline constexpr std::array<const char*, 8> kKillNumsBySkill = {"icN0", "dfPO", "ds36", "dffd",
                                                                "LpVc", "dsw8", "dsd2", "6295"};
// resetEndlessRun clears the first three; the fourth, "sdF0", keeps its value across runs.
inline constexpr std::array<const char*, 4> kUseTwoSkillPass = {"fghC", "ghQ8", "fh85", "sdF0"};
inline constexpr std::array<const char*, 12> kSkillEffectNums = {"LFgE", "UYt1", "1118", "3333", "QQQQ", "PPGd",
                                                                 "vtUy", "rere", "RttR", "ht60", "5554", "OPO0"};
// The last four keys are not in numeric order, and "dw87" belongs to kOpenNewWould. Sorting them
// would exchange the shown flags of guides 7 to 10.
inline constexpr std::array<const char*, 10> kGuideView = {"2828", "563Y", "dgP9", "dgdg", "GHGH",
                                                           "VBn0", "dw85", "dw89", "dw88", "dw86"};
inline constexpr std::array<const char*, 12> kProducerHp = {"666i", "sf87", "GH11", "1P1P", "9B8B", "3RTy",
                                                            "kiIk", "dS77", "ghy5", "123M", "33Mq", "fhkw"};
inline constexpr std::array<const char*, 4> kFinishShare = {"352I", "66Ds", "nQs8", "5IJJ"};
inline constexpr std::array<const char*, 102> kShareAchievemet = {
    "wrre", "jyjb", "A4A8", "Binl", "qqpp", "ppqq", "xCX0", "uIjM", "9100", "Iud7", "qqWe", "llO5", "aslP",
    "unr3", "wEw8", "WEWO", "ghFF", "3691", "546y", "pol1", "TUYV", "Vcd0", "951A", "AAlH", "3017", "9628",
    "OmVv", "xvPY", "ddee", "MMMM", "nnnn", "rrew", "erro", "21Lk", "96W0", "B524", "ssDD", "Li69", "lpcZ",
    "GGp5", "7889", "1540", "UUUv", "UbsP", "WGcx", "HLp6", "pmVE", "6612", "Rdds", "381Y", "OMbv", "RUYU",
    "dsa8", "plw2", "00OX", "dlbt", "ddbb", "bbdd", "b11d", "salu", "Gub0", "3614", "6637", "gGbo", "shyh",
    "eg87", "ffF6", "14LO", "rtgb", "erS5", "siuN", "SSlo", "dd21", "fcds", "usfr", "sd44", "fgtr", "hjad",
    "vnbu", "scVB", "dfgh", "dfae", "DFr2", "LBDF", "FV21", "WW01", "Ddmu", "WFvj", "SS30", "fghw", "klAA",
    "DS89", "Sjko", "dfQw", "S6S5", "58Fg", "Dhy0", "fds6", "SSdf", "yui8", "ddw3", "GG65"};
// The carrying limit per arrow kind, separate from the arrows held in a saved run under
// kCorpseArrowNums.
inline constexpr std::array<const char*, 4> kArrowCarryNums = {"DEG3", "FG99", "QWfh", "FD36"};
inline constexpr std::array<const char*, 4> kCorpseArrowNums = {"3364", "ggZX", "SD41", "MMKo"};
inline constexpr std::array<const char*, 4> kCorpseBuyArrowNums = {"32Df", "32OP", "plNt", "qqw0"};
inline constexpr std::array<const char*, 4> kOpenGame = {"kjft", "DEF3", "WWtv", "hjre"};
inline constexpr std::array<const char*, 4> kCutFliesScore = {"PP56", "fd33", "WFl7", "66Db"};

// A named run of keys.
struct Group {
    // The constant's name without its leading k, as "SkillLvUp" for kSkillLvUp.
    const char* name;
    // A view, not a copy, so it must point at storage that lives as long as the program, as these
    // namespace constants do. A single key is passed as its address with length 1. Nothing links a
    // new constant to kAllGroups: it has to be added there by hand, or a walk over the groups
    // misses it.
    std::span<const char* const> keys;
};

// Every key of the profile, grouped by value.
inline constexpr std::array kAllGroups = {
    Group{"ProfileExists", {&kProfileExists, 1}},
    Group{"Language", {&kLanguage, 1}},
    Group{"OpenSound", {&kOpenSound, 1}},
    Group{"OpenAudioEffect", {&kOpenAudioEffect, 1}},
    Group{"OpenKilledFlies", {&kOpenKilledFlies, 1}},
    Group{"Gold", {&kGold, 1}},
    Group{"Cake", {&kCake, 1}},
    Group{"Diamond", {&kDiamond, 1}},
    Group{"GoldTotal", {&kGoldTotal, 1}},
    Group{"CakeTotal", {&kCakeTotal, 1}},
    Group{"SkillSlots", {&kSkillSlots, 1}},
    Group{"EquipItem", {&kEquipItem, 1}},
    Group{"SecItemSlotOpen", {&kSecItemSlotOpen, 1}},
    Group{"OpenNewWould", {&kOpenNewWould, 1}},
    Group{"EndlessScore", {&kEndlessScore, 1}},
    Group{"EndlessCount", {&kEndlessCount, 1}},
    Group{"EndlessCountMax", {&kEndlessCountMax, 1}},
    Group{"EndlessCheeseHpRatio", {&kEndlessCheeseHpRatio, 1}},
    Group{"GameScore", {&kGameScore, 1}},
    Group{"KillFlyCount", {&kKillFlyCount, 1}},
    Group{"ItemUsedCount", {&kItemUsedCount, 1}},
    Group{"NoUseharmSkillPass", {&kNoUseharmSkillPass, 1}},
    Group{"SkillBeforeKillBoss", {&kSkillBeforeKillBoss, 1}},
    Group{"GetPrice", {&kGetPrice, 1}},
    Group{"CorpseCout", {&kCorpseCout, 1}},
    Group{"CorpseScore", {&kCorpseScore, 1}},
    Group{"CorpseCakeNums", {&kCorpseCakeNums, 1}},
    Group{"CorpseOpenContinue", {&kCorpseOpenContinue, 1}},
    Group{"RMBForGold", {&kRMBForGold, 1}},
    Group{"RMBForCake", {&kRMBForCake, 1}},
    Group{"RMBForDiamond", {&kRMBForDiamond, 1}},
    Group{"SkillLvUp", kSkillLvUp},
    Group{"EquipSkill", kEquipSkill},
    Group{"ItemSaveProgress", kItemSaveProgress},
    Group{"ItemUseNums", kItemUseNums},
    Group{"SkillIntensifyLv", kSkillIntensifyLv},
    Group{"ItemSlotsOpen", kItemSlotsOpen},
    Group{"SpiderUnlocked", kSpiderUnlocked},
    Group{"SpiderCanUse", kSpiderCanUse},
    Group{"SpiderIntensifyLv", kSpiderIntensifyLv},
    Group{"SpiderFollowersNums", kSpiderFollowersNums},
    Group{"EquipSpider", kEquipSpider},
    Group{"FinishedStars", kFinishedStars},
    Group{"NewStageFinishedStars", kNewStageFinishedStars},
    Group{"OpenStage", kOpenStage},
    Group{"AchieveState", kAchieveState},
    Group{"KillNums", kKillNums},
    Group{"SkillUsed", kSkillUsed},
    Group{"KillNumsBySkill", kKillNumsBySkill},
    Group{"UseTwoSkillPass", kUseTwoSkillPass},
    Group{"SkillEffectNums", kSkillEffectNums},
    Group{"GuideView", kGuideView},
    Group{"ProducerHp", kProducerHp},
    Group{"FinishShare", kFinishShare},
    Group{"ShareAchievemet", kShareAchievemet},
    Group{"ArrowCarryNums", kArrowCarryNums},
    Group{"CorpseArrowNums", kCorpseArrowNums},
    Group{"CorpseBuyArrowNums", kCorpseBuyArrowNums},
    Group{"OpenGame", kOpenGame},
    Group{"CutFliesScore", kCutFliesScore},
};

}  // namespace PlayerKeys
