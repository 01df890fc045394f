/*
 * Builds the widgets, trigger volumes and held ball of catching and of the bag, and connects them
 * to the components that run them. Build first adds Bag to the controls and PlayerAI to the
 * player, because the widgets made afterwards are stored in their fields and the button listeners
 * capture Refs to them. From then on control runs both ways: a press calls into Bag, PlayerAI or
 * GlimBallGo, and these reach the panels, counters and pictures through the stored fields. Panels
 * and canvases that wait for an event are built complete and left switched off. BuildBagScreen
 * does the same for the bag, but leaves most placing to BagLayout.
 */
#include "scenes/CatchScreens.h"

#include <string>

#include "bag/Bag.h"
#include "bag/BagLayout.h"
#include "catching/BallPickups.h"
#include "catching/CompanionRange.h"
#include "catching/GlimBallGo.h"
#include "catching/ImageCatch.h"
#include "catching/PlayerAI.h"
#include "content/CatchingContent.h"
#include "content/CreatureAlbum.h"
#include "creatures/SpawnController.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/gui/UprightLayout.h"
#include "engine/input/InputLayer.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshHolder.h"
#include "scenes/WorldViewOnly.h"
#include "voxel/Map.h"

using engine::Color;
using engine::SceneObject;
using engine::Scene;
using engine::Vector2;

namespace {

// Slightly transparent, so the world still shows through the counters, the catch prompt and the
// frame of the rate dialog.
constexpr Color kPanel{0.08f, 0.10f, 0.16f, 0.88f};
constexpr Color kSlot{0.55f, 0.62f, 0.78f, 1.0f};
constexpr Color kAction{0.35f, 0.75f, 0.45f, 1.0f};

// Makes a child object of parent with one widget on it. Anchor and pivot are fractions with {0, 0}
// at the bottom left and y upwards. With both at {0, 1}, a position of {24, -90} puts the widget's
// top left corner 24 in from the left and 90 below the top.
template <class W>
W& Widget(Scene& scene, SceneObject& parent, const char* name, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    W& w = scene.CreateObject(name, &parent.transform()).Add<W>();
    w.anchor = anchor;
    w.pivot = pivot;
    w.position = position;
    w.size = size;
    return w;
}

// The Text is returned so that a caller can keep it in Bag or add a keyboard text or layout to it.
engine::Text& Label(Scene& scene, SceneObject& parent, const char* name, const std::string& text, Vector2 anchor,
                    Vector2 pivot, Vector2 position, Vector2 size, float font) {
    auto& t = Widget<engine::Text>(scene, parent, name, anchor, pivot, position, size);
    t.text = text;
    t.fontSize = font;
    t.outline = true;
    return t;
}

// A ball icon with the count beside it.
engine::Text& Counter(Scene& scene, SceneObject& parent, const char* name, Vector2 anchor, Vector2 pivot, Vector2 at) {
    // The holder carries no widget, so the three parts are placed by the same anchor and not
    // relative to the panel.
    SceneObject& holder = scene.CreateObject(name, &parent.transform());
    auto& back = Widget<engine::Image>(scene, holder, "Back", anchor, pivot, at, {190.0f, 72.0f});
    back.color = kPanel;
    // The panel's left edge, whichever side it hangs from. At {24, -90} with pivot.x 0 it is 24,
    // so the icon starts at 34 and the number at 94. At -24 with pivot.x 1 it is -214, giving -204
    // and -144.
    const float left = at.x - pivot.x * 190.0f;
    // The 8 down centres the 56 high icon in the 72 high panel. This holds for a pivot.y of 1,
    // which is what the callers pass.
    auto& icon = Widget<engine::Image>(scene, holder, "Ball", anchor, {0.0f, pivot.y}, {left + 10.0f, at.y - 8.0f}, {56.0f, 56.0f});
    icon.sprite = CatchingContent::BallIcon();
    return Label(scene, holder, "Count", "0", anchor, {0.0f, pivot.y}, {left + 70.0f, at.y}, {110.0f, 72.0f}, 40.0f);
}

// The world dimmed behind a dialog: what lies under it is out of play while it shows.
void Dim(Scene& scene, SceneObject& dialog) {
    // Far larger than the 1280 x 720 reference screen, so no shape of window shows its edge.
    // Notice and the rate dialog make it before their own frame, text and buttons.
    Widget<engine::Image>(scene, dialog, "Dim", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {20000.0f, 20000.0f}).color =
        {0.0f, 0.0f, 0.0f, 0.45f};
}

// A panel that a press anywhere on it closes: with the mouse held by the window the pointer is the
// screen's centre, which the panel covers. As narrow as an upright phone's screen.
SceneObject& Notice(Scene& scene, SceneObject& canvas, const char* name, const std::string& text, Bag& bag) {
    SceneObject& panel = scene.CreateObject(name, &canvas.transform());
    Dim(scene, panel);
    // The whole face is the button, and the two labels are its children. The dimming stays outside
    // it, as a sibling.
    SceneObject& face = scene.CreateObject("Panel", &panel.transform());
    auto& button = face.Add<engine::Button>();
    button.size = {680.0f, 240.0f};
    button.color = {0.85f, 0.45f, 0.35f, 1.0f};
    Label(scene, face, "Text", text, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 26.0f}, {640.0f, 130.0f}, 34.0f);
    Label(scene, face, "Hint", "(tap to close)", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -76.0f}, {640.0f, 50.0f}, 24.0f);
    engine::Ref<Bag> owner = bag;
    // What closes is the outer panel, with its dimming, not just the face that was pressed.
    // Closing goes through Bag, which also holds the panel in a field.
    engine::Ref<SceneObject> self = panel;
    button.AddListener([owner, self] { if (Bag* b = owner.get()) b->Close(self.get()); });
    panel.SetOn(false);
    return panel;
}

// A hint of the running catch: the pause screen's title lies where it is.
class HiddenWhilePaused : public engine::Component {
public:
    // Sets enabled anew each frame, so a value written to these widgets from elsewhere does not
    // last. The widgets are switched and not the object, which stays on together with this
    // component.
    void OnFrame() override {
        for (engine::Widget* widget : object().GetAll<engine::Widget>()) widget->enabled = engine::Time::timeScale > 0.0f;
    }
};

// Gives a dialog a canvas of its own, ordered above the catching canvas (2) and the bag (3).
// Escape calls the same Bag::Close as the dialog's own buttons, so there is one way of closing to
// maintain.
void AddDialogLayer(SceneObject& dialog, Bag& bag) {
    auto& canvas = dialog.Add<engine::Canvas>();
    canvas.sortingOrder = CatchScreens::kDialogOrder;
    canvas.level = engine::LayerLevel::Dialog;
    canvas.modal = true;
    engine::Ref<Bag> owner = bag;
    engine::Ref<SceneObject> self = dialog;
    canvas.onEscape = [owner, self] { if (Bag* b = owner.get()) b->Close(self.get()); };
}

// The player's throwing hand in front of the view, holding the ball to throw: the partial body
// hidden while catching, and the "Hand" that collects pickups. The hand that holds the map is the
// map view's.
SceneObject& BuildHand(Scene& scene, SceneObject& eye, PlayerAI& flow, GlimBallGo& thrower) {
    // A child of the eye, so the hand follows each turn of the view. PlayerAI receives this
    // object, and switching it takes the hand, its trigger and the held ball together.
    SceneObject& body = scene.CreateObject("Body", &eye.transform());
    SceneObject& hand = scene.CreateObject("Throwing hand", &body.transform());
    hand.tag = "Hand";
    hand.transform().SetLocalPosition({0.36f, -0.3f, 0.8f});
    // A trigger, so the hand notices what it touches without pushing it or being stopped by it.
    auto& reach = hand.Add<engine::SphereCollider>();
    reach.trigger = true;
    reach.radius = 0.25f;
    SceneObject& held = scene.CreateObject("HeldBall", &hand.transform());
    held.transform().SetLocalScale(engine::Vector3(0.11f));
    held.Add<engine::MeshHolder>(CatchingContent::BallMesh());
    // The drawer is given the address of this material, so it must outlive the function; being
    // static, it also serves again if the screens are built a second time.
    static const engine::Material unlit(engine::ShaderKind::Unlit);
    held.Add<engine::MeshDrawer>().SetMaterial(&unlit);
    held.Add<WorldViewOnly>();
    // Hangs on the eye and not on the body, so it keeps its place in front of the view while the
    // body is hidden.
    SceneObject& from = scene.CreateObject("Throw point", &eye.transform());
    from.transform().SetLocalPosition({0.25f, -0.2f, 0.7f});
    thrower.point_go = from;
    thrower.glimball_off_on = held;
    flow.not_full_telo = body;
    return body;
}

}  // namespace

void CatchScreens::Build(Scene& scene, SceneObject& controls, SceneObject& player, Map& map, SpawnController& spawner) {
    // The player may have no camera. Then eye is null, the hand and thrower are not made and the
    // throw button gets no listener, but the screens are still built.
    engine::Camera* view = player.GetInChildren<engine::Camera>(true);
    SceneObject* eye = view ? &view->object() : nullptr;

    // These components come before the widgets, since the code below stores widgets in their
    // fields and takes Refs to them for the listeners.
    Bag& bag = controls.Add<Bag>();
    PlayerAI& flow = player.Add<PlayerAI>();
    ColliderBalls& packs = player.Add<ColliderBalls>();
    packs.bag = bag;
    spawner.bag = &bag;

    // A child object keeps this wide trigger apart from the player's own components. Its centre is
    // raised by 0.9, to sit around the body rather than at the player's origin.
    SceneObject& near = scene.CreateObject("Companion range", &player.transform());
    auto& range = near.Add<engine::SphereCollider>();
    range.trigger = true;
    range.radius = CompanionRange::kRadius;
    range.center = {0.0f, 0.9f, 0.0f};
    near.Add<CompanionRange>().flow = flow;

    bag.cameraTrans = eye ? &eye->transform() : nullptr;
    bag.map = map;
    bag.pAI = player;
    bag.sc = spawner;
    bag.array_zindles = CatchingContent::AllCompanions();
    // Both picture lists are indexed by species number, the same index CreatureAlbum takes. A
    // slot's number in the bag is a different index.
    for (int i = 0; i < Species::kCount; ++i) {
        bag.sprites_quibbet[static_cast<std::size_t>(i)] = CreatureAlbum::Portrait(i);
        bag.sprites_quibbet_full_rost[static_cast<std::size_t>(i)] = CreatureAlbum::FullBody(i);
    }
    bag.sparcles = CatchingContent::Sparkle();
    bag.aura = CatchingContent::Aura();

    flow.bag = bag;
    flow.camera_player = eye;
    flow.cam_now = eye ? &eye->transform() : nullptr;
    flow.controls_canvas = controls.Get<engine::Canvas>();
    flow.camera_Catch = CatchingContent::CatchingCamera();

    // The thrower has to be on the eye before the throw button is wired further down, where it is
    // looked up again with Get.
    if (eye) {
        GlimBallGo& thrower = eye->Add<GlimBallGo>();
        thrower.glimball = CatchingContent::WorldBall();
        thrower.bagsc = bag;
        BuildHand(scene, *eye, flow, thrower);
    }

    // The controls canvas: counter, prompt, bag and throw buttons, the caught portrait.
    // Below the top edge, which stays open sky; the pause button has the top-right corner.
    bag.balls_onControls = Counter(scene, controls, "Balls", {0.0f, 1.0f}, {0.0f, 1.0f}, {24.0f, -90.0f});
    // Shared by the listeners below. Each listener copies the Ref and tests it when pressed, so a
    // button that outlives the bag or the player does nothing.
    engine::Ref<Bag> owner = bag;
    engine::Ref<PlayerAI> catcher = flow;
    auto& bagButton = Widget<engine::Button>(scene, controls, "Bag button", {1.0f, 1.0f}, {1.0f, 1.0f}, {-24.0f, -140.0f},
                                             {150.0f, 96.0f});
    bagButton.text = "Bag";
    bagButton.keyboardText = "Bag  B";
    bagButton.color = {1.0f, 1.0f, 1.0f, 0.8f};   // as the other buttons of the controls
    bagButton.AddListener([owner] { if (Bag* b = owner.get()) b->OnBagClose(); });
    // The rewards: ten balls for a watched video, and a group of creatures with two ball packs
    // nearby (the button rests for 20 seconds after).
    // Under the counter, in a column of their own: on an upright phone the top row is full.
    auto& videoButton = Widget<engine::Button>(scene, controls, "Balls for a video", {0.0f, 1.0f}, {0.0f, 1.0f},
                                               {24.0f, -288.0f}, {260.0f, 92.0f});
    videoButton.text = "+10 (video)";
    videoButton.color = {1.0f, 1.0f, 1.0f, 0.8f};
    videoButton.AddListener([owner] { if (Bag* b = owner.get()) b->Rewarded_For_Balls(); });
    // Stands between the counter and the video button although it is made last. The counter ends
    // at -90 - 72 = -162, this button covers -180 to -272, and the video button starts at -288. A
    // change of one height means moving the others.
    auto& findButton = Widget<engine::Button>(scene, controls, "Find creatures", {0.0f, 1.0f}, {0.0f, 1.0f},
                                              {24.0f, -180.0f}, {260.0f, 92.0f});
    findButton.text = "Find creatures";
    findButton.color = {1.0f, 1.0f, 1.0f, 0.8f};
    findButton.AddListener([owner] { if (Bag* b = owner.get()) b->Rewarded_Find(); });
    flow.findQuibbets = findButton;
    auto& throwButton = Widget<engine::Button>(scene, controls, "Throw button", {1.0f, 0.0f}, {1.0f, 0.0f}, {-200.0f, 40.0f},
                                               {96.0f, 96.0f});   // left of Jump, under Dig and Place
    throwButton.image = CatchingContent::BallIcon();
    throwButton.size = {96.0f, 96.0f};
    // Centred over the button: its right edge at -200 less half of 96 gives -248. The button's top
    // is at 40 + 96 = 136, so the label starts 4 above it.
    auto& throwLabel =
        Label(scene, controls, "Throw label", "Throw", {1.0f, 0.0f}, {0.5f, 0.0f}, {-248.0f, 140.0f}, {150.0f, 40.0f}, 24.0f);
    throwLabel.keyboardText = "Throw  G";
    // Upright, the jump button takes the bottom right corner: the ball goes above it.
    throwButton.object().Add<engine::UprightLayout>().shift = {160.0f, 170.0f};
    // Must equal the button's shift, or the label would part from its ball when the screen is
    // upright.
    throwLabel.object().Add<engine::UprightLayout>().shift = {160.0f, 170.0f};
    if (eye) {
        engine::Ref<GlimBallGo> thrower = eye->Get<GlimBallGo>();
        throwButton.AddListener([thrower] { if (GlimBallGo* g = thrower.get()) g->ThrowButton(); });
    }

    // The frame, portrait, button and hint are children of one object, so one switch shows or
    // hides the whole prompt.
    SceneObject& prompt = scene.CreateObject(kPrompt, &controls.transform());
    auto& frame = Widget<engine::Image>(scene, prompt, "Frame", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 24.0f}, {420.0f, 170.0f});
    frame.color = kPanel;
    // Across the frame, which spans -210 to 210, the portrait takes -205 to -55 and the catch
    // button -35 to 195, so neither covers the other.
    auto& portrait = Widget<engine::Image>(scene, prompt, "Portrait", {0.5f, 0.0f}, {0.5f, 0.0f}, {-130.0f, 34.0f}, {150.0f, 150.0f});
    auto& catchButton = Widget<engine::Button>(scene, prompt, "Catch button", {0.5f, 0.0f}, {0.5f, 0.0f}, {80.0f, 60.0f},
                                               {230.0f, 96.0f});
    catchButton.text = "Catch";
    catchButton.keyboardText = "Catch  /";
    catchButton.color = kAction;
    catchButton.AddListener([catcher] { if (PlayerAI* p = catcher.get()) p->CatchButton(); });
    Label(scene, prompt, "Hint", "A creature is near!", {0.5f, 0.0f}, {0.5f, 0.0f}, {80.0f, 150.0f}, {260.0f, 40.0f}, 24.0f);
    prompt.Add<engine::UprightLayout>().shift = {0.0f, 300.0f};   // above the joystick and the ball
    prompt.SetOn(false);
    // PlayerAI gets the prompt to switch and the portrait to fill; no sprite is set here.
    flow.startCatchImage = prompt;
    flow.animalQuibbetImage = portrait;

    // The image sits on this object itself and the text on a child, so switching the object covers
    // both. PlayerAI and Bag are given the same image.
    SceneObject& caught = scene.CreateObject("Caught", &controls.transform());
    auto& caughtImage = caught.Add<engine::Image>();
    caughtImage.anchor = caughtImage.pivot = {0.5f, 0.5f};
    caughtImage.position = {0.0f, 120.0f};
    caughtImage.size = {220.0f, 220.0f};
    caught.Add<ImageCatch>();
    bag.caughtText =
        Label(scene, caught, "Caught text", "Caught!", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -10.0f}, {660.0f, 60.0f}, 40.0f);
    caught.SetOn(false);
    flow.catched_image = caughtImage;
    bag.image_catch = caughtImage;

    // The catching canvas: off until a catch starts.
    SceneObject& catching = scene.CreateObject(kCatching);
    auto& catchCanvas = catching.Add<engine::Canvas>();
    catchCanvas.sortingOrder = kCatchingOrder;
    catchCanvas.level = engine::LayerLevel::Panel;
    catchCanvas.enabled = false;
    auto& leave = Widget<engine::Button>(scene, catching, "Leave button", {0.0f, 1.0f}, {0.0f, 1.0f}, {24.0f, -24.0f},
                                         {200.0f, 96.0f});
    leave.text = "Leave";
    leave.color = {0.85f, 0.45f, 0.35f, 1.0f};
    leave.AddListener([catcher] { if (PlayerAI* p = catcher.get()) p->StopCatching(); });
    bag.balls_onCatching = Counter(scene, catching, "Balls", {1.0f, 1.0f}, {1.0f, 1.0f}, {-24.0f, -24.0f});
    auto& swipe = Label(scene, catching, "Swipe hint", "Swipe up from the bottom middle to throw", {0.5f, 1.0f},
                        {0.5f, 1.0f}, {0.0f, -40.0f}, {700.0f, 50.0f}, 30.0f);
    // Upright, under Leave and the counter, on two lines; the pause screen's title takes its place.
    auto& under = swipe.object().Add<engine::UprightLayout>();
    // The hint's top moves from -40 to -150, clear of the leave button, which ends at -24 - 96 =
    // -120, and of the counter, which ends at -96. The size is narrower and high enough for two
    // lines of the 30 font.
    under.shift = {0.0f, -110.0f};
    under.uprightSize = {660.0f, 90.0f};
    swipe.object().Add<HiddenWhilePaused>();
    bag.Catch_can = catchCanvas;
    // This notice lives inside the catching canvas and gets no layer of its own. The one for the
    // world hangs under a plain object, so AddDialogLayer has to give it a canvas.
    bag.panel_NotEnoughBallsInCatch = Notice(scene, catching, kNoBallsInCatch, "No balls left: leave and find a ball pack.", bag);

    // Dialogs of the world view, each its own modal layer: while one shows, the pointer is free
    // for it and Escape closes it.
    SceneObject& dialogs = scene.CreateObject("Dialogs");
    SceneObject& noBalls = Notice(scene, dialogs, kNoBallsInWorld, "No balls left! Ball packs lie about the world.", bag);
    AddDialogLayer(noBalls, bag);
    bag.panel_NotEnoughBallsInWorld = noBalls;

    // Built by hand and not with Notice, because it needs two buttons with different results; a
    // press on its frame does not close it.
    SceneObject& rate = scene.CreateObject(kRate, &dialogs.transform());
    AddDialogLayer(rate, bag);
    Dim(scene, rate);
    auto& rateBack = Widget<engine::Image>(scene, rate, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {680.0f, 320.0f});
    rateBack.color = kPanel;
    Label(scene, rate, "Question", "Do you like the game?\nRate it in the store!", {0.5f, 0.5f}, {0.5f, 0.5f},
          {0.0f, 60.0f}, {640.0f, 140.0f}, 36.0f);
    engine::Ref<SceneObject> rateRef = rate;
    auto& rateButton = Widget<engine::Button>(scene, rate, "Rate", {0.5f, 0.5f}, {0.5f, 0.5f}, {-150.0f, -90.0f}, {240.0f, 96.0f});
    rateButton.text = "Rate";
    rateButton.color = kAction;
    // Rating also closes the dialog, while Later and Escape only close it.
    rateButton.AddListener([owner, rateRef] {
        if (Bag* b = owner.get()) {
            b->GetRate();
            b->Close(rateRef.get());
        }
    });
    auto& later = Widget<engine::Button>(scene, rate, "Later", {0.5f, 0.5f}, {0.5f, 0.5f}, {150.0f, -90.0f}, {240.0f, 96.0f});
    later.text = "Later";
    later.color = kSlot;
    later.AddListener([owner, rateRef] { if (Bag* b = owner.get()) b->Close(rateRef.get()); });
    rate.SetOn(false);
    bag.rate = rate;

    BuildBagScreen(scene, bag);
}

// Makes the bag's canvas and its parts, and hands each part to Bag, to BagLayout or to both.
// Widgets with an empty position and size are not finished here: they are listed in the layout,
// which gives them their places. A new part needs an entry there too, or it keeps a size of zero.
void CatchScreens::BuildBagScreen(Scene& scene, Bag& bag) {
    SceneObject& screen = scene.CreateObject(kBagScreen);
    auto& canvas = screen.Add<engine::Canvas>();
    canvas.sortingOrder = kBagOrder;
    canvas.level = engine::LayerLevel::Panel;
    canvas.modal = true;   // it covers the screen: nothing of the world under it is worked
    // The canvas is disabled and not the object, so BagLayout, on the same object, is not switched
    // off with it.
    canvas.enabled = false;
    bag.canvas_with_anim = canvas;
    engine::Ref<Bag> owner = bag;
    // Escape, the Close button here and the Bag button of the controls all make this one call.
    canvas.onEscape = [owner] { if (Bag* b = owner.get()) b->OnBagClose(); };

    auto& backdrop = Widget<engine::Image>(scene, screen, "Backdrop", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {20000.0f, 20000.0f});
    backdrop.color = {0.06f, 0.08f, 0.13f, 0.94f};
    Label(scene, screen, "Title", "Bag", {0.0f, 1.0f}, {0.0f, 1.0f}, {30.0f, -18.0f}, {200.0f, 70.0f}, 48.0f);
    // The title spans 30 to 230, so the counter starts right after it at 240.
    bag.balls_onGlimdex = Counter(scene, screen, "Balls", {0.0f, 1.0f}, {0.0f, 1.0f}, {240.0f, -18.0f});
    auto& close = Widget<engine::Button>(scene, screen, "Close", {1.0f, 1.0f}, {1.0f, 1.0f}, {-24.0f, -8.0f}, {150.0f, 92.0f});
    close.text = "Close";
    close.color = {0.85f, 0.45f, 0.35f, 1.0f};
    close.AddListener([owner] { if (Bag* b = owner.get()) b->OnBagClose(); });

    // The slots in the order of catching, the empty places as dim squares; BagLayout places them
    // for the screen, with the preview, the help line and the video button.
    BagLayout& layout = screen.Add<BagLayout>();
    layout.bag = bag;
    const Vector2 corner{0.0f, 1.0f};
    // The places are made in a loop of their own, so they all come before the slots among the
    // screen's children, and a filled slot lies over its empty square.
    for (int i = 0; i < Bag::kSlots; ++i) {
        auto& place = Widget<engine::Image>(scene, screen, "Empty slot", corner, corner, {}, {BagLayout::kCell, BagLayout::kCell});
        place.color = {0.16f, 0.19f, 0.27f, 0.9f};
        layout.places.push_back(place);
    }
    for (int i = 0; i < Bag::kSlots; ++i) {
        const std::string name = "Slot " + std::to_string(i);
        SceneObject& slot = scene.CreateObject(name, &screen.transform());
        auto& button = slot.Add<engine::Button>();
        button.color = kSlot;
        // The index is captured by value, so each button keeps its own number: slot 5 calls
        // OnButton__(5). It is the same index as in buttons_array_bag, a position in the bag and
        // not a species.
        button.AddListener([owner, i] { if (Bag* b = owner.get()) b->OnButton__(i); });
        Widget<engine::Image>(scene, slot, "Icon", corner, corner, {}, {});
        // While a slot is off, the dim place under it remains visible.
        slot.SetOn(false);
        bag.buttons_array_bag[static_cast<std::size_t>(i)] = slot;
    }
    auto& help = Label(scene, screen, "Help", "Tap a creature to see it, Select it, then Summon: it comes where you look.",
                       corner, corner, {}, {}, 22.0f);
    help.alignment = engine::TextAnchor::MiddleLeft;
    layout.help = help;

    // The preview: beside the grid on a screen held sideways, under it held upright. Each part's
    // place in the preview's frame, {x, y, width, height} from its top-left (-1: the frame's).
    using engine::Rect;
    auto& frame = Widget<engine::Image>(scene, screen, "Preview", corner, corner, {}, {});
    frame.color = {0.14f, 0.17f, 0.25f, 0.95f};
    layout.preview.push_back({frame, {0, 0, -1, -1}, {0, 0, -1, -1}});
    auto& picture = Widget<engine::Image>(scene, screen, "Full body", corner, corner, {}, {});
    // Picture, badge and summon icon start disabled, so the preview has no blank squares before
    // there is a creature to show. Bag holds all three.
    picture.enabled = false;
    bag.full_rost_sprite = picture;
    layout.preview.push_back({picture, {28, 16, 300, 300}, {16, 20, 260, 260}});
    auto& badge = Widget<engine::Image>(scene, screen, "Stage", corner, corner, {}, {});
    badge.enabled = false;
    bag.evolve_image = badge;
    // In the first arrangement the badge spans 264 to 348 and the picture 28 to 328, so the badge
    // overlaps the picture's upper right corner.
    layout.preview.push_back({badge, {264, 8, 84, 84}, {200, 12, 84, 84}});
    auto& selectButton = Widget<engine::Button>(scene, screen, "Select", corner, corner, {}, {});
    selectButton.text = "Select";
    selectButton.color = kSlot;
    selectButton.AddListener([owner] { if (Bag* b = owner.get()) b->SelectQuibbet(); });
    bag.select = selectButton;
    // The first rectangle puts Select under the picture, which ends at 16 + 300 = 316, with the
    // button at 336. The second puts it beside the picture, which ends at 16 + 260 = 276, with the
    // button at 300.
    layout.preview.push_back({selectButton, {36, 336, 288, 96}, {300, 40, 340, 96}});
    auto& summon = Widget<engine::Button>(scene, screen, "Summon", corner, corner, {}, {});
    // The leading spaces move the word to the right, leaving room for the icon at the button's
    // left end.
    summon.text = "    Summon";
    summon.color = kAction;
    summon.AddListener([owner] { if (Bag* b = owner.get()) b->Summon(); });
    bag.Summon_quibbet = summon;
    layout.preview.push_back({summon, {36, 448, 288, 96}, {300, 160, 340, 96}});
    auto& summonIcon = Widget<engine::Image>(scene, screen, "Summon icon", corner, corner, {}, {});
    summonIcon.enabled = false;
    bag.image_summon = summonIcon;
    // Kept 8 inside the summon button in both arrangements: 36 and 448 become 44 and 456, 300 and
    // 160 become 308 and 168. Moving the button means moving this as well.
    layout.preview.push_back({summonIcon, {44, 456, 80, 80}, {308, 168, 80, 80}});
    auto& video = Widget<engine::Button>(scene, screen, "Balls for a video", corner, corner, {}, {});
    video.text = "Watch a video: +10 balls";
    video.color = kAction;
    // Given to the layout by a field of its own and not in the preview list, so its place is not
    // tied to the preview's frame.
    layout.video = video;
    video.AddListener([owner] { if (Bag* b = owner.get()) b->Rewarded_For_Balls(); });
}
