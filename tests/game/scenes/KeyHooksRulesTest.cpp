// The key hooks of back 8's hidden-object region 2, without a scene: presses, selections, clicks on hooks and empty
// places, drags and drops, the flights, the swing of a hung key and the win.

#include <gtest/gtest.h>

#include <cmath>

#include "core/Random.h"
#include "scenes/KeyHooksBoard.h"

namespace
{
using Vec3f = qorgame::Vec3f;

constexpr float kKeyHooksStep = 1.0f / 60.0f;

// Pick meshes as squares of 20 units about each key's place and each hook, the region shifted by `shift` in the
// scene (its own space plus the shift).
class CKeyHooksBoxPicks : public SKeyHooksBoard::IPicks
{
public:
    explicit CKeyHooksBoxPicks(const SKeyHooksBoard& board) : m_Board(board) {}
    bool KeyHit(int32_t key, const Vec3f& p) const override
    {
        return Near(ToWorld(m_Board.keys[static_cast<size_t>(key)].lying), p);
    }
    bool HookHit(int32_t hook, const Vec3f& p) const override
    {
        return Near(ToWorld(m_Board.hooks[static_cast<size_t>(hook)].position), p);
    }
    Vec3f ToWorld(const Vec3f& local) const override { return qorgame::Add(local, shift); }

    Vec3f shift{30.0f, 0.0f, -20.0f};

private:
    static bool Near(const Vec3f& centre, const Vec3f& p)
    {
        return std::fabs(p.x - centre.x) <= 10.0f && std::fabs(p.z - centre.z) <= 10.0f;
    }
    const SKeyHooksBoard& m_Board;
};

int32_t KeyHooksOdd()
{
    return 1;
}

int32_t KeyHooksEven()
{
    return 2;
}

// A board of eleven keys in a row at z -150 and eleven hooks above them at z 150, played frame by frame.
class KeyHooksRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int32_t i = 0; i < SKeyHooksBoard::kKeys; ++i)
        {
            SKeyHooksBoard::SKey& key = board.keys[static_cast<size_t>(i)];
            key.lying = Vec3f(-300.0f + 60.0f * static_cast<float>(i), 0.0f, -150.0f);
            key.hanging = key.lying;
            const Vec3f target(-300.0f + 60.0f * static_cast<float>(i), 0.0f, 150.0f);
            board.hooks[static_cast<size_t>(i)].position = SKeyHooksBoard::HookPosition(i, &target);
        }
    }

    // A new board, as SetUp leaves it.
    void Fresh()
    {
        board = SKeyHooksBoard();
        SetUp();
        sounds.clear();
    }
    Vec3f KeyPoint(int32_t key) const { return picks.ToWorld(board.keys[static_cast<size_t>(key)].lying); }
    Vec3f HookPoint(int32_t hook) const { return picks.ToWorld(board.hooks[static_cast<size_t>(hook)].position); }
    // Where the cursor stands for a carried key to hang over the hook.
    Vec3f CarryPointOver(int32_t hook, float offset = SKeyHooksBoard::kCarryOffset) const
    {
        const Vec3f h = HookPoint(hook);
        return Vec3f(h.x + offset, 0.0f, h.z - offset);
    }

    SKeyHooksBoard::SOutput Frame(const Vec3f& p, bool click, bool hold, bool touch = false, bool inWindow = true)
    {
        SKeyHooksBoard::SInput input;
        input.cursor = p;
        input.local = qorgame::Sub(p, picks.shift);
        input.click = click;
        input.hold = hold;
        input.touch = touch;
        input.inWindow = inWindow;
        SKeyHooksBoard::SOutput out;
        board.Step(kKeyHooksStep, input, picks, out, random);
        sounds.insert(sounds.end(), out.sounds.begin(), out.sounds.end());
        wins += out.win ? 1 : 0;
        return out;
    }
    // A press and a release in place.
    void Click(const Vec3f& p)
    {
        Frame(p, true, false);
        Frame(p, false, false);
    }
    // Press on `from`, hold while moving to `to`, release there (touch carries the key further from the finger).
    void Drag(const Vec3f& from, const Vec3f& to, bool touch = false)
    {
        Frame(from, true, false, touch);
        Frame(to, false, true, touch);
        Frame(to, false, true, touch);
        Frame(to, false, false, touch);
    }
    // Frames without input until every animation has ended; the frames run.
    int32_t Settle()
    {
        int32_t frames = 0;
        while (!board.IsIdle() && frames < 600)
        {
            Frame(Vec3f(900.0f, 0.0f, 900.0f), false, false);
            ++frames;
        }
        return frames;
    }
    void Hang(int32_t key, int32_t hook)
    {
        Drag(KeyPoint(key), CarryPointOver(hook));
        Settle();
    }

    SKeyHooksBoard board;
    CKeyHooksBoxPicks picks{board};
    int32_t (*random)() = &KeyHooksOdd;
    std::vector<const wchar_t*> sounds;
    int32_t wins = 0;
};
} // namespace

TEST_F(KeyHooksRules, HookPositionsAddTheTableHeightToTheAnimationTargetOrTheOrigin)
{
    const Vec3f target(10.0f, 4.0f, 20.0f);
    const float offsets[SKeyHooksBoard::kKeys] = {0, -2, -2, 3, -4, 0, -2, -2, 1, 2, -4};
    for (int32_t j = 0; j < SKeyHooksBoard::kKeys; ++j)
    {
        const Vec3f with = SKeyHooksBoard::HookPosition(j, &target);
        EXPECT_FLOAT_EQ(with.z, 20.0f + offsets[j]) << j;
        EXPECT_FLOAT_EQ(with.x, 10.0f);
        EXPECT_FLOAT_EQ(with.y, 4.0f);
        EXPECT_FLOAT_EQ(SKeyHooksBoard::HookPosition(j, nullptr).z, offsets[j]) << j;
    }
    EXPECT_STREQ(SKeyHooksBoard::kHookModels[0], L"s_e8b8kruchki_mebel8");
    EXPECT_STREQ(SKeyHooksBoard::kHookModels[4], L"s_e8b8kruchki_mebel11");
    EXPECT_STREQ(SKeyHooksBoard::kHookModels[10], L"s_e8b8kruchki_mebel4");
}

TEST_F(KeyHooksRules, APressReleasedWithinTwentyUnitsSelectsAndFurtherCarries)
{
    struct SCase
    {
        float move;
        bool carries;
    };
    for (const SCase c : {SCase{0.0f, false}, SCase{20.0f, false}, SCase{20.01f, true}})
    {
        Fresh();
        const Vec3f p = KeyPoint(3);
        Frame(p, true, false);
        EXPECT_TRUE(board.pressed);
        Frame(Vec3f(p.x + c.move, 0.0f, p.z), false, true);
        EXPECT_EQ(board.carrying, c.carries) << c.move;
        Frame(Vec3f(p.x + c.move, 0.0f, p.z), false, false);
        EXPECT_EQ(board.selectedKey, c.carries ? -1 : 3) << c.move;
        EXPECT_EQ(sounds.size(), c.carries ? 2u : 0u) << c.move; // taken, then dropped home
        if (!c.carries)
        {
            EXPECT_FLOAT_EQ(board.blinkAlpha, 0.3f);
        }
    }
}

TEST_F(KeyHooksRules, ClicksSelectDeselectAndReselectAndTheSelectionBlinksBetweenLimits)
{
    Click(KeyPoint(1));
    EXPECT_EQ(board.selectedKey, 1);
    Click(KeyPoint(1));
    EXPECT_EQ(board.selectedKey, -1);
    Click(KeyPoint(1));
    Click(KeyPoint(4));
    EXPECT_EQ(board.selectedKey, 4);
    // With a lying key selected, an empty place does nothing.
    Click(Vec3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(board.selectedKey, 4);
    EXPECT_TRUE(board.IsIdle());
    float low = 1.0f;
    float high = 0.0f;
    for (int32_t i = 0; i < 300; ++i)
    {
        Frame(Vec3f(0.0f, 0.0f, 0.0f), false, false);
        low = std::fmin(low, board.blinkAlpha);
        high = std::fmax(high, board.blinkAlpha);
    }
    EXPECT_FLOAT_EQ(low, 0.3f);
    EXPECT_FLOAT_EQ(high, 0.7f);
    // Over a key: the click cursor.
    EXPECT_STREQ(Frame(KeyPoint(2), false, false).cursor, L"cur_click");
}

TEST_F(KeyHooksRules, HookClicksWithAndWithoutASelectedKey)
{
    // Nothing selected: an empty hook is nothing to click.
    const SKeyHooksBoard::SOutput empty = Frame(HookPoint(5), true, false);
    EXPECT_EQ(empty.cursor, nullptr);
    EXPECT_FALSE(board.pressed);
    // A selected key clicked onto hook 5 flies there in an arc of (t - t^2) x distance x 1.3.
    Click(KeyPoint(2));
    Frame(HookPoint(5), true, false);
    EXPECT_TRUE(board.hangFlight);
    EXPECT_FALSE(board.straightFlight);
    EXPECT_EQ(board.selectedKey, -1);
    EXPECT_EQ(board.hooks[5].key, 2);
    EXPECT_FALSE(board.keys[2].inPlace);
    EXPECT_FLOAT_EQ(board.keys[2].lyingAlpha, 0.0f);
    const Vec3f from = board.keys[2].lying;
    const Vec3f to = board.hooks[5].position;
    for (int32_t i = 0; i < 9; ++i)
    {
        Frame(Vec3f(900.0f, 0.0f, 900.0f), false, false);
    }
    const float t = board.animTime;
    const float distance = qorgame::VectorLength(qorgame::Sub(to, from));
    EXPECT_NEAR(board.keys[2].hanging.x, from.x + (to.x - from.x) * t, 1e-3f);
    EXPECT_NEAR(board.keys[2].hanging.z, from.z + (to.z - from.z) * t + (t - t * t) * distance * 1.3f, 1e-3f);
    Settle();
    EXPECT_NEAR(board.keys[2].hanging.z, to.z - 10.0f, 1e-4f);
    // The hung key pressed on its hook and released is selected; its own hook clicked clears the selection.
    Click(HookPoint(5));
    EXPECT_EQ(board.selectedKey, 2);
    Frame(HookPoint(5), true, false);
    EXPECT_EQ(board.selectedKey, -1);
    EXPECT_TRUE(board.IsIdle());
    // Selected again and sent to another hook: it leaves hook 5 from where it hangs.
    Frame(HookPoint(5), false, false);
    Click(HookPoint(5));
    const Vec3f hungAt = board.keys[2].hanging;
    Frame(HookPoint(7), true, false);
    EXPECT_EQ(board.hooks[5].key, -1);
    EXPECT_EQ(board.hooks[7].key, 2);
    EXPECT_FLOAT_EQ(board.keys[2].from.z, hungAt.z);
}

TEST_F(KeyHooksRules, AHungKeyClickedAwayFromTheHooksFliesHome)
{
    Hang(6, 0);
    Click(HookPoint(0));
    ASSERT_EQ(board.selectedKey, 6);
    Frame(Vec3f(0.0f, 0.0f, 0.0f), true, false);
    EXPECT_TRUE(board.hangFlight);
    EXPECT_EQ(board.returningKey, 6);
    EXPECT_EQ(board.flyingKey, -1);
    EXPECT_EQ(board.hooks[0].key, -1);
    Settle();
    EXPECT_TRUE(board.keys[6].inPlace);
    EXPECT_FLOAT_EQ(board.keys[6].alpha, 0.0f);
    EXPECT_FLOAT_EQ(board.keys[6].lyingAlpha, 1.0f);
    EXPECT_FALSE(board.settle);
}

TEST_F(KeyHooksRules, ADropOnAnOccupiedHookFliesStraightAndTheDisplacedKeyArcsHomeFading)
{
    Hang(0, 3);
    ASSERT_EQ(board.hooks[3].key, 0);
    sounds.clear();
    const Vec3f displacedFrom = board.keys[0].hanging;
    Drag(KeyPoint(1), CarryPointOver(3));
    EXPECT_TRUE(board.hangFlight);
    EXPECT_TRUE(board.straightFlight);
    EXPECT_EQ(board.hooks[3].key, 1);
    EXPECT_FLOAT_EQ(board.hooks[3].alpha, 0.0f);
    EXPECT_EQ(board.returningKey, 0);
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_STREQ(sounds[0], L"b8hog_reg2_klyuch_berem");
    EXPECT_STREQ(sounds[1], L"b8hog_reg2_klyuch_veshaem");
    EXPECT_STREQ(sounds[2], L"b8hog_reg2_klyuch_brosaem");
    const Vec3f flyFrom = board.keys[1].from;
    const Vec3f flyTo = board.keys[1].to;
    const float distance = qorgame::VectorLength(qorgame::Sub(board.keys[0].lying, displacedFrom));
    bool faded = false;
    while (board.hangFlight)
    {
        Frame(Vec3f(900.0f, 0.0f, 900.0f), false, false);
        if (!board.hangFlight)
        {
            break;
        }
        const float t = board.animTime;
        // Straight: on the line from its drop to the hook.
        EXPECT_NEAR(board.keys[1].hanging.z, flyFrom.z + (flyTo.z - flyFrom.z) * t, 1e-3f);
        const float lineZ = displacedFrom.z + (board.keys[0].lying.z - displacedFrom.z) * t;
        EXPECT_NEAR(board.keys[0].hanging.z, lineZ + (t - t * t) * distance * 1.2f, 1e-3f);
        EXPECT_NEAR(board.keys[0].alpha, t > 0.66f ? 1.0f - (t - 0.66f) * 3.0f : 1.0f, 1e-4f);
        faded = faded || t > 0.66f;
    }
    EXPECT_TRUE(faded);
    EXPECT_TRUE(board.keys[0].inPlace);
    EXPECT_FLOAT_EQ(board.keys[0].lyingAlpha, 1.0f);
    EXPECT_EQ(board.returningKey, -1);
    EXPECT_TRUE(board.settle);
}

TEST_F(KeyHooksRules, ADropOutsideFliesHomeInOneThreePointFifthSecondCrossFadingAfterSixtyPercent)
{
    const Vec3f drop(0.0f, 0.0f, 40.0f);
    Drag(KeyPoint(8), drop);
    ASSERT_TRUE(board.returnFlight);
    EXPECT_EQ(board.flyingKey, 8);
    EXPECT_TRUE(board.keys[8].inPlace);
    int32_t frames = 0;
    while (board.returnFlight)
    {
        Frame(Vec3f(900.0f, 0.0f, 900.0f), false, false);
        ++frames;
        if (board.returnFlight && board.animTime > 0.6f)
        {
            EXPECT_NEAR(board.keys[8].alpha + board.keys[8].lyingAlpha, 1.0f, 1e-4f);
            EXPECT_NEAR(board.keys[8].lyingAlpha, (board.animTime - 0.6f) * 2.5f, 1e-4f);
        }
        else if (board.returnFlight)
        {
            EXPECT_FLOAT_EQ(board.keys[8].lyingAlpha, 0.0f);
        }
    }
    // 60 frames a second, 3.5 a second of progress: the 18th frame passes 1.
    EXPECT_EQ(frames, 18);
    EXPECT_FLOAT_EQ(board.keys[8].alpha, 0.0f);
    EXPECT_FLOAT_EQ(board.keys[8].lyingAlpha, 1.0f);
    EXPECT_FLOAT_EQ(board.keys[8].hanging.z, board.keys[8].lying.z);
    EXPECT_EQ(board.flyingKey, -1);
    // Leaving the window ends a drag too.
    Frame(KeyPoint(8), true, false);
    Frame(Vec3f(0.0f, 0.0f, 40.0f), false, true);
    Frame(Vec3f(0.0f, 0.0f, 40.0f), false, true, false, false);
    EXPECT_TRUE(board.returnFlight);
}

TEST_F(KeyHooksRules, TheCarriedKeyHangsBelowLeftOfTheCursorFurtherUnderAFinger)
{
    for (const bool touch : {false, true})
    {
        Fresh();
        const Vec3f p = KeyPoint(0);
        const Vec3f at(p.x + 100.0f, 0.0f, p.z + 50.0f);
        Frame(p, true, false, touch);
        Frame(at, false, true, touch);
        Frame(at, false, true, touch);
        const float offset = touch ? 40.0f : 15.0f;
        const Vec3f local = qorgame::Sub(at, picks.shift);
        EXPECT_FLOAT_EQ(board.keys[0].hanging.x, local.x - offset) << touch;
        EXPECT_FLOAT_EQ(board.keys[0].hanging.z, local.z + offset) << touch;
        EXPECT_FLOAT_EQ(board.keys[0].alpha, 1.0f);
        EXPECT_FLOAT_EQ(board.keys[0].lyingAlpha, 0.0f);
        // Over a hook, the hook cursor.
        EXPECT_STREQ(Frame(CarryPointOver(4, offset), false, true, touch).cursor, L"cur_shesternya") << touch;
        Frame(CarryPointOver(4, offset), false, false, touch);
        EXPECT_EQ(board.hooks[4].key, 0) << touch;
    }
}

TEST_F(KeyHooksRules, AHungKeyTiltsSwingsBackAndRestsTenUnitsBelowItsHook)
{
    struct SCase
    {
        int32_t (*random)();
        float tilt;
    };
    for (const SCase c : {SCase{&KeyHooksOdd, -0.3f}, SCase{&KeyHooksEven, 0.3f}})
    {
        Fresh();
        random = c.random;
        Drag(KeyPoint(2), CarryPointOver(2));
        while (board.hangFlight)
        {
            Frame(Vec3f(900.0f, 0.0f, 900.0f), false, false);
        }
        ASSERT_TRUE(board.settle);
        const Vec3f hook = board.hooks[2].position;
        EXPECT_FLOAT_EQ(board.hooks[2].alpha, 0.0f);
        // Each phase takes 0.2 s: 12 frames at 60 a second (13 when the float sum falls just short of 1).
        std::vector<std::pair<float, float>> ends; // (angle, height below the hook) at each phase's end
        int32_t frames = 0;
        bool lastSettle = true;
        bool lastDown = false;
        bool lastSwing = false;
        while (!board.IsIdle() && frames < 100)
        {
            Frame(Vec3f(900.0f, 0.0f, 900.0f), false, false);
            ++frames;
            if ((lastSettle && !board.settle) || (lastDown && !board.swingDown) || (lastSwing && !board.swingSettle))
            {
                ends.emplace_back(board.keys[2].angle, hook.z - board.keys[2].hanging.z);
            }
            lastSettle = board.settle;
            lastDown = board.swingDown;
            lastSwing = board.swingSettle;
        }
        EXPECT_GE(frames, 36);
        EXPECT_LE(frames, 39);
        ASSERT_EQ(ends.size(), 3u);
        EXPECT_NEAR(ends[0].first, c.tilt, 1e-6f);
        EXPECT_NEAR(ends[0].second, 0.0f, 1e-4f);
        EXPECT_NEAR(ends[1].first, -c.tilt / 2.0f, 1e-6f);
        EXPECT_NEAR(ends[1].second, 5.0f, 1e-4f);
        EXPECT_FLOAT_EQ(ends[2].first, 0.0f);
        EXPECT_NEAR(ends[2].second, 10.0f, 1e-4f);
        EXPECT_FLOAT_EQ(board.hooks[2].alpha, 1.0f);
        EXPECT_EQ(board.flyingKey, -1);
    }
    // The generator's first value after a seed picks the side.
    qorcore::SeedRand(151u);
    const bool expected = SKeyHooksBoard::TiltNegativeFrom(qorcore::Rand());
    Fresh();
    random = &qorcore::Rand;
    qorcore::SeedRand(151u);
    Drag(KeyPoint(1), CarryPointOver(1));
    while (board.hangFlight)
    {
        Frame(Vec3f(900.0f, 0.0f, 900.0f), false, false);
    }
    EXPECT_EQ(board.tiltNegative, expected);
    EXPECT_TRUE(SKeyHooksBoard::TiltNegativeFrom(32768)); // 32768 mod 32767 is 1
    EXPECT_FALSE(SKeyHooksBoard::TiltNegativeFrom(32767));
}

TEST_F(KeyHooksRules, TheWinComesWhenTheLastRightKeyEndsItsSwingInAnyOrder)
{
    // A wrong key on hook 0 first, by a click pair; the rest by drags in reverse order.
    Click(KeyPoint(5));
    Frame(HookPoint(0), true, false);
    Frame(HookPoint(0), false, false);
    Settle();
    for (int32_t j = SKeyHooksBoard::kKeys - 1; j >= 1; --j)
    {
        if (j == 5)
        {
            // Key 5 is taken from hook 0 by a drag.
            Drag(HookPoint(0), CarryPointOver(5));
            Settle();
        }
        else
        {
            Hang(j, j);
        }
    }
    EXPECT_EQ(wins, 0);
    EXPECT_FALSE(board.AllHung());
    EXPECT_EQ(board.hooks[0].key, -1);
    Drag(KeyPoint(0), CarryPointOver(0));
    while (board.hangFlight || board.settle || board.swingDown)
    {
        Frame(Vec3f(900.0f, 0.0f, 900.0f), false, false);
        EXPECT_EQ(wins, 0);
    }
    Settle();
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(board.solved);
    EXPECT_TRUE(board.AllHung());
}

TEST_F(KeyHooksRules, SolvedLayoutAndReload)
{
    board.keys[3].angle = 0.2f;
    board.hangFlight = true;
    board.Reset();
    board.ShowSolved();
    EXPECT_TRUE(board.solved);
    EXPECT_FALSE(board.hangFlight);
    for (int32_t j = 0; j < SKeyHooksBoard::kKeys; ++j)
    {
        EXPECT_EQ(board.hooks[static_cast<size_t>(j)].key, j);
        EXPECT_FLOAT_EQ(board.hooks[static_cast<size_t>(j)].alpha, 1.0f);
        EXPECT_FLOAT_EQ(board.keys[static_cast<size_t>(j)].alpha, 1.0f);
        EXPECT_FLOAT_EQ(board.keys[static_cast<size_t>(j)].lyingAlpha, 0.0f);
        EXPECT_FLOAT_EQ(board.keys[static_cast<size_t>(j)].hanging.z,
                        board.hooks[static_cast<size_t>(j)].position.z - 10.0f);
        EXPECT_FLOAT_EQ(board.keys[static_cast<size_t>(j)].angle, 0.0f);
    }
    board.Reset();
    board.Reload();
    EXPECT_FALSE(board.solved);
    for (int32_t j = 0; j < SKeyHooksBoard::kKeys; ++j)
    {
        EXPECT_EQ(board.hooks[static_cast<size_t>(j)].key, -1);
        // Hooks keep their alpha; keys lie again, unseen on the hooks.
        EXPECT_FLOAT_EQ(board.hooks[static_cast<size_t>(j)].alpha, 1.0f);
        EXPECT_TRUE(board.keys[static_cast<size_t>(j)].inPlace);
        EXPECT_FLOAT_EQ(board.keys[static_cast<size_t>(j)].alpha, 0.0f);
        EXPECT_FLOAT_EQ(board.keys[static_cast<size_t>(j)].lyingAlpha, 1.0f);
    }
    // A record fading in draws the hooks with its own alpha but leaves theirs.
    EXPECT_FLOAT_EQ(SKeyHooksBoard::DrawAlpha(1.0f, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(SKeyHooksBoard::DrawAlpha(0.4f, 1.0f), 0.4f);
}
