// The bag: the ball counter of a new world, the rate dialog of later starts, the slots in the order
// of catching with their preview, selection and the summon at the block in view, the bag screen's
// toggle, and the rate button's store page handed to the opener.
#include "bag/Bag.h"
#include "bag/BagLayout.h"

#include <gtest/gtest.h>

#include "creatures/QuibbetPlayer.h"
#include "creatures/Serial.h"
#include "engine/core/Loop.h"
#include "engine/core/OpenAddress.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/input/InputFeed.h"
#include "engine/math/Maths.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "state/SceneState.h"
#include "voxel/BlockSet.h"
#include "voxel/Cube.h"
#include "voxel/Map.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

// Each test gets an empty scene, fresh scene state and a world with one kind of block, then calls
// Make to build a bag with its widgets wired by hand. What a test does before Make, such as
// catching creatures, is there for the bag's start-up to find; what it does afterwards has to
// reach the bag through its own calls. The raw pointers map, eye and player point into the active
// scene, so they hold only until that scene is cleared.
class BagTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneLoader::Reset();
        engine::Time::Reset();
        SceneState::Reset();
        blockSet.Add(&stone);
        blockSet.OnActivated();
        map = &scene().CreateObject("World").Add<Map>(&blockSet);
        Serial().StartGame();
        // Each species gets textures of its own, so comparing a widget's texture with icons[n] or
        // pictures[n] tells which creature it shows. One shared texture would let a wrong species
        // pass.
        for (int i = 0; i < Species::kCount; ++i) {
            auto t = std::make_shared<engine::Texture2D>(2, 2);
            icons[static_cast<std::size_t>(i)] = {t};
            pictures[static_cast<std::size_t>(i)] = {std::make_shared<engine::Texture2D>(4, 4)};
        }
        for (auto& s : stages) s = {std::make_shared<engine::Texture2D>(1, 1)};
    }
    // The scene and SceneState are shared by the whole test program, so what a test leaves in them
    // would otherwise reach the next one.
    void TearDown() override {
        engine::SceneLoader::Reset();
        SceneState::Reset();
    }
    engine::Scene& scene() { return engine::SceneLoader::GetActiveScene(); }

    // Makes a child object of `parent` that carries one W and hands back the component, not the
    // object. Children are numbered in the order they are made, which the slots depend on for
    // their icon.
    template <class W>
    W& Widget(SceneObject& parent, const char* name) {
        return scene().CreateObject(name, &parent.transform()).Add<W>();
    }

    // The bag on the controls object under a HUD root, with its texts, slots, preview and buttons.
    Bag& Make() {
        SceneObject& root = scene().CreateObject("HUD root");
        SceneObject& controls = scene().CreateObject("Controls", &root.transform());
        controls.Add<engine::Canvas>();
        Bag& bag = controls.Add<Bag>();
        bag.balls_onControls = Widget<engine::Text>(controls, "a");
        bag.balls_onCatching = Widget<engine::Text>(controls, "b");
        bag.balls_onGlimdex = Widget<engine::Text>(controls, "c");
        SceneObject& screen = scene().CreateObject("Bag screen");
        auto& canvas = screen.Add<engine::Canvas>();
        // The bag screen starts closed while the controls' canvas stays on; the first toggle
        // therefore opens it.
        canvas.enabled = false;
        bag.canvas_with_anim = canvas;
        for (int i = 0; i < Bag::kSlots; ++i) {
            SceneObject& slot = scene().CreateObject("Slot", &screen.transform());
            slot.Add<engine::Button>();
            // The icon has to stay the slot's first child: the slot test reads it through
            // GetChild(0).
            Widget<engine::Image>(slot, "Icon");
            // Slots start switched off, so the ones counted as shown after Make were switched on
            // by the bag.
            slot.SetOn(false);
            bag.buttons_array_bag[static_cast<std::size_t>(i)] = slot;
        }
        bag.full_rost_sprite = Widget<engine::Image>(screen, "Full");
        bag.full_rost_sprite->enabled = false;
        bag.evolve_image = Widget<engine::Image>(screen, "Stage");
        bag.select = Widget<engine::Button>(screen, "Select");
        bag.Summon_quibbet = Widget<engine::Button>(screen, "Summon");
        bag.image_summon = Widget<engine::Image>(screen, "Summon icon");
        SceneObject& caught = scene().CreateObject("Caught");
        bag.image_catch = caught.Add<engine::Image>();
        // Off to begin with, so finding it on later proves that a catch switched it on. The rate
        // dialog below is set up the same way.
        caught.SetOn(false);
        SceneObject& rate = scene().CreateObject("Rate");
        rate.SetOn(false);
        bag.rate = rate;
        bag.sprites_quibbet = icons;
        bag.sprites_quibbet_full_rost = pictures;
        // The stage pictures live in the scene state and not in the bag. Setting them here, not in
        // SetUp, lets a test reset SceneState and call Make again.
        SceneState::current.sprites_evolve = stages;
        for (int i = 0; i < Species::kCount; ++i) bag.array_zindles[static_cast<std::size_t>(i)] = CompanionTemplate();
        eye = &scene().CreateObject("Eye");
        bag.cameraTrans = &eye->transform();
        bag.map = map;
        player = &scene().CreateObject("Player");
        bag.pAI = player;
        // This frame runs the bag's start-up, so every reference it needs must be set above.
        // Fields a test sets on the returned bag come after the start-up has run.
        loop.Frame(1.0f / 60.0f);   // the start-up
        return bag;
    }
    // Gives a function that builds the companion in the scene it is handed, so nothing exists
    // until a summon calls it. Every species shares this plain body, as the tests look at where
    // the companion stands and what it is linked to, not at its shape.
    static engine::Template CompanionTemplate() {
        return [](engine::Scene& s) -> SceneObject& {
            SceneObject& o = s.CreateObject("Companion");
            o.Add<engine::CapsuleCollider>().trigger = true;
            o.Add<QuibbetPlayer>();
            return o;
        };
    }
    // Despite its name, the call records the species in the collection. The bag's slots do not
    // follow by themselves once it has started; SetNextInv tells it of the catch. A failed
    // assertion here leaves this helper but not the test that called it.
    void Catch(int species) { ASSERT_TRUE(Serial().Is_zindle_exist(Species::NameAt(species))); }

    // Declared first, so it is built before the other members and destroyed after them.
    engine::ScopedCurrentPrefs prefs;
    Cube stone{"Stone"};
    BlockSet blockSet;
    Map* map = nullptr;
    SceneObject* eye = nullptr;
    SceneObject* player = nullptr;
    engine::Loop loop;
    std::array<engine::Sprite, Species::kCount> icons, pictures;
    std::array<engine::Sprite, 3> stages;
};

}  // namespace

TEST_F(BagTest, ANewWorldHasTenBallsShownThriceAndNoRateDialogALaterStartShowsItUntilRated) {
    Bag& first = Make();
    EXPECT_EQ(first.GetBallsCount(), 10);
    EXPECT_TRUE(first.GetFirstTime());
    // The default of -1 tells a count that was really stored from one that was never written.
    EXPECT_EQ(prefs->GetInt("Balls", -1), 10);
    for (engine::Text* t : {first.balls_onControls.get(), first.balls_onCatching.get(), first.balls_onGlimdex.get()})
        EXPECT_EQ(t->text, "10");
    EXPECT_FALSE(first.rate->IsOnSelf());
    // SetBalls adds its argument to the count instead of replacing it: 10 and -1 give the 9 that
    // both later starts must read back.
    first.SetBalls(-1);
    struct Case { int rate; bool shown; };
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.rate);
        prefs->SetInt("Rate", c.rate);
        // Clearing the scene while keeping the prefs plays the part of a later start. It also ends
        // `first` and the old map, so neither may be used from here on, and a new map must be made
        // before Make passes it to the bag.
        scene().Clear();
        SceneState::Reset();
        map = &scene().CreateObject("World").Add<Map>(&blockSet);
        Bag& later = Make();
        EXPECT_EQ(later.GetBallsCount(), 9);
        EXPECT_FALSE(later.GetFirstTime());
        EXPECT_EQ(later.rate->IsOnSelf(), c.shown);
    }
}

TEST_F(BagTest, SlotsFollowTheCatchOrderAndAPressPreviewsThatCreature) {
    Catch(5);
    Catch(40);
    Bag& bag = Make();
    EXPECT_EQ(bag.SlotsShown(), 2);
    // Caught after the start-up, so the bag has to be told by the next line before a third slot
    // appears.
    Catch(17);
    bag.SetNextInv(std::string(Species::NameAt(17)));
    ASSERT_EQ(bag.SlotsShown(), 3);
    // Neither rising nor falling, so slots sorted by species number (5, 17, 40) would fail.
    const int order[] = {5, 40, 17};
    for (int slot = 0; slot < 3; ++slot) {
        SceneObject& s = *bag.buttons_array_bag[static_cast<std::size_t>(slot)];
        EXPECT_EQ(s.transform().GetChild(0).object().Get<engine::Image>()->sprite.texture, icons[order[slot]].texture);
    }
    EXPECT_TRUE(bag.image_catch->object().IsOnSelf());
    EXPECT_EQ(bag.image_catch->sprite.texture, icons[17].texture);

    EXPECT_FALSE(bag.select->interactable);
    // The argument is a slot index, not a species: slot 1 holds the second catch, 40.
    bag.OnButton__(1);
    EXPECT_EQ(bag.index_prewie_model, 40);
    EXPECT_TRUE(bag.full_rost_sprite->enabled);
    EXPECT_EQ(bag.full_rost_sprite->sprite.texture, pictures[40].texture);
    const int stage = Species::StageOfName(Species::NameAt(40));
    EXPECT_EQ(bag.evolve_image->sprite.texture, stages[static_cast<std::size_t>(stage)].texture);
    EXPECT_TRUE(bag.select->interactable);
    // A preview alone does not allow a summon; SelectQuibbet has to take the previewed creature
    // over into summon_index first.
    EXPECT_FALSE(bag.Summon_quibbet->interactable);
    bag.SelectQuibbet();
    EXPECT_EQ(bag.summon_index, 40);
    EXPECT_TRUE(bag.Summon_quibbet->interactable);
    EXPECT_TRUE(bag.image_summon->enabled);
    EXPECT_EQ(bag.image_summon->sprite.texture, icons[40].texture);
    bag.OnButton__(7);   // past the collection: nothing changes
    EXPECT_EQ(bag.index_prewie_model, 40);
}

TEST_F(BagTest, SummonPlacesOneCompanionInTheCellInFrontOfTheFaceInView) {
    Catch(3);
    Bag& bag = Make();
    map->SetBlock(&stone, 0, 10, 6);   // a block straight ahead, its near face at z = 5.5
    // Slightly off the block's centre but still inside its face, which spans -0.5 to 0.5 in x and
    // 9.5 to 10.5 in y. The companion must end up at x = 0, not 0.2, which shows that its place
    // comes from the cell and not from the point looked at.
    eye->transform().SetPosition({0.2f, 10.3f, 0.0f});
    bag.Summon();
    EXPECT_FALSE(SceneState::current.quibbet_player) << "nothing selected";
    bag.OnButton__(0);
    bag.SelectQuibbet();
    eye->transform().SetRotation(engine::Maths::Euler(-30.0f, 0.0f, 0.0f));   // the open sky
    bag.Summon();
    EXPECT_FALSE(SceneState::current.quibbet_player);
    eye->transform().SetRotation(engine::Maths::Identity());
    eye->transform().SetPosition({0.2f, 10.3f, -4.6f});   // 10.1 from the face: out of reach
    bag.Summon();
    EXPECT_FALSE(SceneState::current.quibbet_player);
    eye->transform().SetPosition({0.2f, 10.3f, 0.0f});
    bag.Summon();
    SceneObject* made = SceneState::current.quibbet_player.get();
    ASSERT_TRUE(made);
    // The cell in front of the block is (0, 10, 5). Cells are centred on whole numbers, so its
    // floor lies at 10 - 0.5 = 9.5, where the companion stands.
    EXPECT_EQ(made->transform().Position(), Vector3(0.0f, 9.5f, 5.0f));
    QuibbetPlayer* q = made->Get<QuibbetPlayer>();
    EXPECT_EQ(q->player.get(), player);
    EXPECT_EQ(q->map.get(), map);
    // The companion knows the bag through its CreatureBag base, so the bag's address is converted
    // to that type before the two are compared.
    EXPECT_EQ(q->bag.get(), static_cast<CreatureBag*>(&bag));
    bag.Summon();
    EXPECT_EQ(scene().FindAll<QuibbetPlayer>().size(), 1u) << "one at a time";
    // Pointing into the block instead of in front of it.
    EXPECT_EQ(*bag.GetCursor(true), Vector3i(0, 10, 6));
}

TEST_F(BagTest, TheBagScreenTogglesAgainstTheControls) {
    Bag& bag = Make();
    engine::Canvas* controls = bag.Get<engine::Canvas>();
    // The same call opens and closes, whatever its name says: the first one opens the screen and
    // turns the controls' canvas off, the second undoes both.
    bag.OnBagClose();
    EXPECT_TRUE(bag.IsOpen());
    EXPECT_FALSE(controls->enabled);
    EXPECT_TRUE(SceneState::current.bag_open);
    bag.OnBagClose();
    EXPECT_FALSE(bag.IsOpen());
    EXPECT_TRUE(controls->enabled);
    EXPECT_FALSE(SceneState::current.bag_open);
}

TEST_F(BagTest, RatingStoresTheAnswerAndHandsTheStorePageToTheOpener) {
    Bag& bag = Make();
    // Has to be in place before GetRate: it records the address it is given, which the test then
    // compares.
    engine::ScopedAddressOpener opener;
    bag.GetRate();
    EXPECT_EQ(prefs->GetInt("Rate", 0), 1);
    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://store.example/app?id=com.example.blockworld"});
}

// A summon that cannot be done says why; one that is done closes the bag, so the companion is
// seen growing in where the view points.
TEST_F(BagTest, ARefusedSummonSaysWhyAndADoneOneClosesTheBag) {
    Catch(3);
    Bag& bag = Make();
    std::vector<std::string> heard;
    SceneState::current.say = [&](const std::string& words) { heard.push_back(words); };
    map->SetBlock(&stone, 0, 10, 6);
    bag.OnButton__(0);
    bag.SelectQuibbet();
    // Opens the bag, so that the refused summon can be seen to leave it open and the successful
    // one to close it.
    bag.OnBagClose();
    eye->transform().SetPosition({0.2f, 10.3f, -4.6f});   // out of reach
    bag.Summon();
    EXPECT_EQ(heard, std::vector<std::string>{Bag::kLookNearby});
    EXPECT_TRUE(bag.IsOpen());
    eye->transform().SetPosition({0.2f, 10.3f, 0.0f});
    bag.Summon();
    EXPECT_TRUE(SceneState::current.quibbet_player);
    EXPECT_FALSE(bag.IsOpen());
    // Still the one message from the refusal: a summon that works says nothing.
    EXPECT_EQ(heard.size(), 1u);
    bag.Summon();
    EXPECT_EQ(heard.back(), Bag::kAlreadyOut);
    // The callback holds a reference to `heard`, which is gone before TearDown runs, so it is
    // removed while the list still exists.
    SceneState::current.say = nullptr;
}

TEST_F(BagTest, ACatchNamesTheCreatureUnderItsPortrait) {
    Bag& bag = Make();
    SceneObject& words = scene().CreateObject("Caught text");
    // Set after Make, so the bag has already started without this text and has to look at the
    // field at the moment of the catch.
    bag.caughtText = words.Add<engine::Text>();
    Catch(5);
    bag.SetNextInv(std::string(Species::NameAt(5)));
    EXPECT_EQ(bag.caughtText->text, "Caught " + std::string(Species::NameAt(5)) + "!");
    EXPECT_TRUE(bag.image_catch->object().IsOn());
}

// The bag from the keyboard: B opens it, the arrows step through the filled slots (12 a row) and
// stop at their ends, Return selects the creature shown and Return again summons it, which closes
// the bag; B opens and closes it.
TEST_F(BagTest, TheKeysOpenStepSelectSummonAndClose) {
    for (int species : {3, 10, 20}) Catch(species);
    Bag& bag = Make();
    map->SetBlock(&stone, 0, 10, 6);
    eye->transform().SetPosition({0.2f, 10.3f, 0.0f});
    SceneState::current.load_end = true;
    engine::InputFeed::Reset();
    // Presses and releases a key in two separate frames, each with its own BeginFrame. Two taps of
    // Return therefore count as two presses, the first selecting and the second summoning, and not
    // as one long hold.
    auto tap = [this](engine::Key key) {
        engine::InputFeed::BeginFrame();
        engine::InputFeed::PressKey(key);
        loop.Frame(1.0f / 60.0f);
        engine::InputFeed::BeginFrame();
        engine::InputFeed::ReleaseKey(key);
        loop.Frame(1.0f / 60.0f);
    };
    tap(engine::Key::B);
    ASSERT_TRUE(bag.IsOpen());
    struct Step { engine::Key key; int species; };
    // The species in slots 0, 1 and 2 are 3, 10 and 20. With 12 slots a row, Up from slot 1 aims
    // at -11 and stops at 0, and Down from slot 0 aims at 12 and stops at 2.
    const Step steps[] = {
        {engine::Key::RightArrow, 3},    // the first arrow shows the first slot
        {engine::Key::RightArrow, 10},
        {engine::Key::RightArrow, 20},
        {engine::Key::RightArrow, 20},   // the last filled slot
        {engine::Key::LeftArrow, 10},
        {engine::Key::UpArrow, 3},       // a row up: clamped to the first
        {engine::Key::DownArrow, 20},    // a row down: clamped to the last filled
        {engine::Key::LeftArrow, 10},
    };
    for (const Step& step : steps) {
        tap(step.key);
        EXPECT_EQ(bag.index_prewie_model, step.species);
    }
    // Stepping changes the preview alone; -1 means that nothing has been selected for a summon
    // yet.
    EXPECT_EQ(bag.summon_index, -1);
    tap(engine::Key::Return);
    EXPECT_EQ(bag.summon_index, 10);
    EXPECT_TRUE(bag.Summon_quibbet->interactable);
    EXPECT_FALSE(SceneState::current.quibbet_player);
    tap(engine::Key::Return);
    ASSERT_TRUE(SceneState::current.quibbet_player);
    EXPECT_EQ(SceneState::current.quibbet_player->transform().Position(), Vector3(0.0f, 9.5f, 5.0f));
    EXPECT_FALSE(bag.IsOpen());   // the summon closed it, so the companion is seen growing in
    tap(engine::Key::B);
    EXPECT_TRUE(bag.IsOpen());
    tap(engine::Key::B);
    EXPECT_FALSE(bag.IsOpen());
    // Closed, the arrows and Return do nothing to the bag.
    tap(engine::Key::LeftArrow);
    // Species 10 sits in the middle slot, so a left arrow that still worked would have moved the
    // preview to 3.
    EXPECT_EQ(bag.index_prewie_model, 10);
    // The input feed is shared as well, and TearDown does not reset it.
    engine::InputFeed::Reset();
}

TEST_F(BagTest, AStorePageThatCannotBeOpenedIsNoRating) {
    Bag& bag = Make();
    engine::ScopedAddressOpener opener;
    // The opener still records the attempt but reports that it failed, so the test can tell a page
    // that was refused from one that was never asked for.
    opener.opens = false;
    bag.GetRate();
    EXPECT_EQ(opener.opened.size(), 1u);
    // Looks for the key itself, since reading the value with a default of 0 could not tell a
    // stored 0 from no answer.
    EXPECT_FALSE(prefs->HasKey("Rate"));
}

// Finger-sized slots: as many columns and rows as the screen holds, the rest a drag away.
TEST_F(BagTest, TheSlotsFillTheScreenHeldEitherWayAndScrollByWholeRows) {
    Bag& bag = Make();
    BagLayout& layout = bag.canvas_with_anim->object().Add<BagLayout>();
    layout.bag = bag;
    struct Case { int width, height, columns; bool scrolls; };
    // The narrowest screen gets the most columns, 11 at 600 by 700 against 8 at 1280 by 720, so a
    // slot's size in pixels is not the same on every screen. The last case holds all the slots at
    // once and has nothing to scroll.
    for (auto [width, height, columns, scrolls] : {Case{1280, 720, 8, true}, {1170, 2532, 7, true}, {600, 700, 11, false}}) {
        SCOPED_TRACE(width);
        engine::Screen::width = width;
        engine::Screen::height = height;
        layout.Apply();
        EXPECT_EQ(layout.columns(), columns);
        EXPECT_EQ(bag.columns, columns);   // what the arrow keys step by
        // Scrolling is needed when the rows in view, times the columns, hold fewer than all the
        // slots.
        EXPECT_EQ(layout.rowsShown() * columns < Bag::kSlots, scrolls);
    }
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
    // Far more rows than there are, to push the scroll against its end.
    layout.ScrollTo(100);
    layout.Apply();
    // Division rounded up, so a last row that is only partly filled still counts: 17 slots in 8
    // columns would give (17 + 7) / 8 = 3 rows.
    const int rows = (Bag::kSlots + layout.columns() - 1) / layout.columns();
    EXPECT_EQ(layout.firstRow(), rows - layout.rowsShown());   // never past the last row
}
