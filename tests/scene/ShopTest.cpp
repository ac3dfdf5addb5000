// The shop and the two buy prompts: the packs and their grants, the message box, the hidden score
// wall, the two-menu touch routing, and what a grant refreshes for the screen that opened the prompt.
#include "BeginLayer.h"
#include "DialogueBuyProps.h"
#include "DialogueBuyRadish.h"
#include "DialogueOpener.h"
#include "DialogueShop.h"
#include "Layout.h"
#include "LevelSceneFixture.h"
#include "RecordedMessageBoxes.h"
#include "Taps.h"

namespace {

// Stands in for the hutch: the radish totals it is told and the dialogue that told it it closed.
class StandInHutch : public engine::Layer, public DialogueOpener {
public:
    static StandInHutch* create() { return engine::createAutoreleased<StandInHutch>(); }
    void dialogueClosed(BaseDialogue* d) override { closed = d; }
    void setRaddishNum(int total) override { totals.push_back(total); }

    // Kept in the order of the calls, so a test sees how often it was told as well as the last
    // total.
    std::vector<int> totals;
    // Only compared by address in these tests, since the dialogue may be gone by the time the test
    // looks.
    BaseDialogue* closed = nullptr;
};

// Fixture for the shop and the prompts that lead to it. Its recorder takes over the message box
// for the length of a test, so a grant can be checked by the text it would have shown.
class Shop : public LevelScene {
public:
    /// A running level with a shop opened from the main menu's call over it.
    DialogueShop* openOverLevel(int list = SHOP_LIST_SHOP) {
        // Each call starts a new level, so a test may open one shop after another without closing
        // the last. The shop itself is told that its parent is the main menu, although it hangs on
        // the level.
        start(5);
        playUntilClockRuns();
        DialogueShop* shop = DialogueShop::create(PARENT_BEGIN_LAYER, list);
        layer->addChild(shop, 2000);
        step(1);
        return shop;
    }

    // Packs are tagged by their index in the list, from 0 at the top.
    static engine::Node* pack(DialogueShop* shop, int index) { return shop->getItemMenu()->getChildByTag(index); }

    void tapPack(DialogueShop* shop, int index) {
        taps::tap(pack(shop, index));
        step(1);
    }

    static int total(PROPERTY_TYPE type) { return PropsPackage::shareInstance()->getPropsTotalNum(type); }

    RecordedMessageBoxes boxes;
};

TEST_F(Shop, FourPacksInRowsAndOnlyTheShopTabShownDisabled) {
    struct List {
        int list;
        // The array is sized by the dialogue's own pack count, in order from top to bottom.
        const char* pictures[DialogueShop::kPackCount];
    };
    const List lists[] = {
        {SHOP_LIST_SHOP,
         {"button/itempack0.png", "button/itempack1.png", "button/itempack2.png", "button/radishpack.png"}},
        {SHOP_LIST_SCORE_WALL,
         {"button/item_sw0.png", "button/item_sw1.png", "button/item_sw2.png", "button/item_sw3.png"}},
    };
    for (const List& l : lists) {
        DialogueShop* shop = openOverLevel(l.list);
        EXPECT_EQ(shop->getCurrentList(), l.list);
        const engine::Size bg = shop->getBackground()->getContentSize();
        for (int i = 0; i < DialogueShop::kPackCount; ++i) {
            auto* item = dynamic_cast<engine::PictureButton*>(pack(shop, i));
            ASSERT_NE(item, nullptr) << i;
            EXPECT_EQ(item->getNormalImage()->textureName(), l.pictures[i]);
            EXPECT_FLOAT_EQ(item->getPositionX(), bg.width / 2) << i;
            // The rows step down by 20 percent of the background's height: 80, 60, 40 and 20 for
            // packs 0 to 3.
            EXPECT_FLOAT_EQ(item->getPositionY(), bg.height * (80.0f - 20.0f * i) / 100.0f) << i;
        }
        // These checks hold for both lists. Even a shop opened on the score wall shows only the
        // shop tab, and shows it disabled.
        EXPECT_FALSE(shop->getTab(SHOP_LIST_SHOP)->isEnabled()) << "the current tab is the disabled one";
        EXPECT_TRUE(shop->getTab(SHOP_LIST_SHOP)->isVisible());
        EXPECT_FALSE(shop->getTab(SHOP_LIST_SCORE_WALL)->isVisible());
        // The background is scaled to a width of 720, whatever the size of its picture.
        EXPECT_FLOAT_EQ(shop->getBackground()->getScale(), 720.0f / bg.width);
    }
    DialogueShop* shop = openOverLevel();
    // The shop opened with its four packs, so an empty menu shows that the old list is cleared
    // even when the new one is unknown.
    shop->addItemList(5);
    EXPECT_TRUE(shop->getItemMenu()->getChildren().empty()) << "an unknown list shows no packs";
}

TEST_F(Shop, EveryPackIsStoredAtOnceAndCongratulatedInTheMessageBox) {
    DialogueShop* shop = openOverLevel();
    struct Grant {
        int index;
        PROPERTY_TYPE type;
        const char* key;
        // Tools come one at a time, radishes two to a pack.
        int amount;
        const char* text;
    };
    const Grant grants[] = {
        {0, PROP_HAMMER, "pStoreHammer", 1, "恭喜你获得锤子"},
        {1, PROP_BOMB, "pStoreBomb", 1, "恭喜你获得炸弹"},
        {2, PROP_TIME, "pStoreTime", 1, "恭喜你获得闹钟"},
        {3, PROP_RADISH, "pStoreRadish", 2, "恭喜你获得萝卜"},
    };
    for (const Grant& g : grants) {
        const int before = total(g.type);
        // Cleared before each tap, so the single box counted below belongs to this pack.
        boxes.shown.clear();
        tapPack(shop, g.index);
        EXPECT_EQ(total(g.type), before + g.amount) << g.key;
        EXPECT_EQ(TempStore::get(g.key), before + g.amount) << g.key;
        // Nothing may be waiting to be written once the tap is handled. The grant has to be
        // committed in the same step that makes it.
        EXPECT_EQ(TempStore::store()->pendingCount(), 0u) << g.key << " is on disk already";
        ASSERT_EQ(boxes.shown.size(), 1u) << g.key;
        EXPECT_EQ(boxes.shown[0].text, g.text) << "what was granted is the text the player reads";
        EXPECT_EQ(boxes.shown[0].title, "温馨提示");
    }
    boxes.shown.clear();
    tapPack(shop, 3);
    tapPack(shop, 3);
    // Two radishes from the loop and two from each of these taps make 6.
    EXPECT_EQ(total(PROP_RADISH), 6) << "the same pack twice grants twice";
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(shop->getParent(), layer) << "the shop stays open";

    // A touch that begins off every button and ends on a pack presses nothing.
    taps::touches()->injectTouchBegan(1, engine::Vec2{5.0f, 5.0f});
    // Began and ended carry the same touch id, so this is one finger sliding onto the pack, not a
    // new press.
    taps::touches()->injectTouchEnded(1, taps::centreOf(pack(shop, 0)));
    step(1);
    EXPECT_EQ(total(PROP_HAMMER), 1);

    // The totals are read again after the restart, so they have to come from what was stored.
    tmp.restart();
    EXPECT_EQ(total(PROP_HAMMER), 1);
    EXPECT_EQ(total(PROP_RADISH), 6) << "bought stock survives a restart";
}

TEST_F(Shop, OverTheLevelsBuyPromptAGrantShowsOnTheToolBarAndClosingStepsBackOneDialogue) {
    start(5);
    playUntilClockRuns();
    // The button sits three levels down, and the node at each level carries the tag 2.
    engine::Node* hammer = layer->tool_bar->getChildByTag(2)->getChildByTag(2)->getChildByTag(2);
    // With no hammer in stock, the tap opens the buy prompt instead of arming the tool.
    taps::tap(hammer);
    step(1);
    DialogueBuyProps* prompt = layer->buy_dialog;
    ASSERT_NE(prompt, nullptr);
    prompt->goShop(nullptr);
    DialogueShop* shop = prompt->shop_dialog;
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getParent(), prompt);
    step(1);

    // Packs 0 and 2 are bought and the bomb is left out, so its counter must stay at 0 while the
    // two beside it change.
    tapPack(shop, 0);
    tapPack(shop, 2);
    EXPECT_EQ(layer->board->tool_labels[0]->getString(), "1") << "hammer counter refreshed at once";
    EXPECT_EQ(layer->board->tool_labels[2]->getString(), "1") << "clock counter refreshed at once";
    EXPECT_EQ(layer->board->tool_labels[1]->getString(), "0");

    // A hammer is in stock now, so this tap would arm it if it got through the dialogues.
    taps::tap(hammer);  // under two dialogues
    step(1);
    EXPECT_EQ(layer->board->tool_armed, 0);

    // The upper dialogue is closed first. Each close may clear only the pointer held by the one
    // directly beneath it.
    taps::tap(findItem(shop, "button/close.png"));
    step(1);
    EXPECT_EQ(prompt->shop_dialog, nullptr);
    EXPECT_EQ(layer->buy_dialog, prompt) << "the prompt beneath stays open";
    taps::tap(findItem(prompt, "button/close.png"));
    step(1);
    EXPECT_EQ(layer->buy_dialog, nullptr);

    taps::tap(hammer);
    step(1);
    EXPECT_EQ(layer->board->tool_armed, 1) << "the bought hammer arms";
}

TEST_F(Shop, TheBuyRadishPromptNamesTheRabbitAndPassesEveryGrantToTheHutch) {
    // The stock is set before the prompt opens, so that the totals passed on later show the sum
    // and not just the size of the grant.
    TempStore::set("pStoreRadish", 3);
    auto* hutch = StandInHutch::create();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(hutch);
    engine::Director::getInstance()->runWithScene(scene);
    // The 2 picks the rabbit whose name plate is shown, and the 5 is the number of radishes
    // lacking.
    DialogueBuyRadish* prompt = DialogueBuyRadish::create(PARENT_HUTCH_LAYER, 2, 5);
    hutch->addChild(prompt);
    step(1);
    EXPECT_EQ(prompt->getRadishLacking(), 5);

    engine::Sprite* need = findSprite(prompt->getBackground(), "tipword/getrabbitneed.png");
    ASSERT_NE(need, nullptr);
    engine::Sprite* name = findSprite(need, "rabbitname/rabbitname2.png");
    ASSERT_NE(name, nullptr);
    EXPECT_FLOAT_EQ(name->getScale(), 0.75f) << "a name plate wider than 160 is shrunk";
    // The name sits at 44 percent across the tip picture, which is its parent here, not the
    // dialogue's background.
    EXPECT_EQ(name->getPosition().x, percentOf(need, 44, 51).x);
    EXPECT_NE(findSprite(prompt->getBackground(), "tipword/ifbuyradish.png"), nullptr);

    prompt->goShop(nullptr);
    DialogueShop* shop = prompt->shop_dialog;
    ASSERT_NE(shop, nullptr);
    step(1);
    tapPack(shop, 3);
    tapPack(shop, 0);
    // The radish pack lifts the stock from 3 to 5. The hammer pack leaves it at 5 but is reported
    // as well, hence two equal entries.
    EXPECT_EQ(hutch->totals, (std::vector<int>{5, 5})) << "every grant passes the radish total on";

    taps::tap(findItem(shop, "button/close.png"));
    step(1);
    // The shop reports its closing to the prompt that opened it. The hutch hears only about the
    // prompt.
    EXPECT_EQ(hutch->closed, nullptr) << "closing the shop leaves the prompt";
    taps::tap(findItem(prompt, "button/close.png"));
    step(1);
    EXPECT_EQ(hutch->closed, prompt);
    // The prompt was the hutch's only child, so an empty list shows that closing removed it from
    // the scene and did not just hide it.
    EXPECT_TRUE(hutch->getChildren().empty());
}

TEST_F(Shop, TheMainMenuOpensOneShopAndForgetsItWhenItCloses) {
    engine::Director::getInstance()->runWithScene(BeginLayer::scene());
    step(1);
    BeginLayer* menu = running<BeginLayer>();
    ASSERT_NE(menu, nullptr);
    menu->goShop(nullptr);
    DialogueShop* shop = menu->shop_dialog;
    ASSERT_NE(shop, nullptr);
    // The second call comes while shop_dialog is still set, and must not add another shop.
    menu->goShop(nullptr);
    int shops = 0;
    for (engine::Node* child : menu->getChildren()) shops += dynamic_cast<DialogueShop*>(child) ? 1 : 0;
    EXPECT_EQ(shops, 1);
    step(1);
    tapPack(shop, 1);
    EXPECT_EQ(total(PROP_BOMB), 1);

    taps::tap(findItem(shop, "button/close.png"));
    step(1);
    // The pointer has to be cleared on closing, because a set one makes goShop do nothing and the
    // shop could not be opened again.
    EXPECT_EQ(menu->shop_dialog, nullptr);
    menu->goShop(nullptr);
    EXPECT_NE(menu->shop_dialog, nullptr) << "it opens again";
}

}  // namespace
