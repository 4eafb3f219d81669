// The ring buttons of hidden-object region 9 of back 15: the buttons' picks and tweens and the rings' animations that
// drive the board's presses and turns, the win, the drawing.
#include "scenes/Level_e8B15_hog_reg_9.h"

#include "effects/SimpleFrameAnim.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"

namespace
{
const wchar_t* const kReg9Entry = L"e8back_15_hog_reg_9";
const wchar_t* const kReg9RingNames[CLevel_e8B15_hog_reg_9::kRings] = {L"o_povorot1_01_", L"o_povorot2_01",
                                                                       L"o_povorot3_01"};

void Reg9RestTween(PropertyInterpolator<float>& tween)
{
    tween.m_progress = 0.0f;
    tween.m_forward = false;
    *tween.m_current = *tween.m_start;
}
} // namespace

CLevel_e8B15_hog_reg_9::~CLevel_e8B15_hog_reg_9() = default;

void CLevel_e8B15_hog_reg_9::ResetPuzzle()
{
    m_rings.clear();
    m_Board.Reset();
}

CLevel_e8B15_hog_reg_9::Button* CLevel_e8B15_hog_reg_9::PressedButton() const
{
    const int32_t ring = m_Board.pressedRing;
    if (ring < 0 || ring >= static_cast<int32_t>(m_rings.size()))
    {
        return nullptr;
    }
    const MgElem& elem = *m_rings[static_cast<size_t>(ring)];
    return m_Board.pressedForward ? elem.forwardButton.get() : elem.backwardButton.get();
}

void CLevel_e8B15_hog_reg_9::ForgetSceneObjects()
{
    ResetPuzzle();
}

void CLevel_e8B15_hog_reg_9::OnBackStart()
{
    ResetPuzzle();
    for (int32_t k = 0; k < kRings; ++k)
    {
        auto ring = std::make_shared<MgElem>();
        for (std::shared_ptr<Button>* button : {&ring->forwardButton, &ring->backwardButton})
        {
            *button = std::make_shared<Button>();
            (*button)->pressTween = std::make_shared<PropertyInterpolator<float>>(1.0f, 0.0f, kTweenSpeed);
            (*button)->hoverTween = std::make_shared<PropertyInterpolator<float>>(0.0f, 1.0f, kTweenSpeed);
        }
        m_rings.push_back(ring);
    }
    BindObjects();
    for (const auto& ring : m_rings)
    {
        ShowFrame(ring->frameAnim, FrameOf(0));
    }
    // Rings and buttons are drawn at the region's picture alone; no other custom-drawn record is drawn.
    SetAnchors({kReg9Entry}, EAnchorMatch::Folded, false);
}

void CLevel_e8B15_hog_reg_9::BindObjects()
{
    for (int32_t k = 0; k < kRings && k < static_cast<int32_t>(m_rings.size()); ++k)
    {
        MgElem& ring = *m_rings[static_cast<size_t>(k)];
        const int32_t numbers[2] = {k + 1, k + 1 + kRings};
        Button* buttons[2] = {ring.forwardButton.get(), ring.backwardButton.get()};
        for (int32_t b = 0; b < 2; ++b)
        {
            buttons[b]->downModel = GetModel(FormatName(L"s_buton_down_%.2d", numbers[b]));
            buttons[b]->defModel = GetModel(FormatName(L"s_buton_def_%.2d", numbers[b]));
            buttons[b]->selModel = GetModel(FormatName(L"s_buton_sel_%.2d", numbers[b]));
            buttons[b]->pickMesh = GetTriangle(FormatName(L"t_e8h15r9_buton_%.2d", numbers[b]));
        }
        ring.frameAnim = GetObject<CSimpleFrameAnim>(kReg9RingNames[k]);
    }
}

void CLevel_e8B15_hog_reg_9::ShowFrame(CSimpleFrameAnim* anim, int32_t frame)
{
    // The rings are required by the data; a scene without one still runs, that ring simply does not turn or draw.
    if (anim != nullptr)
    {
        anim->Stop(3, frame);
        anim->Update(0.0f, nullptr);
    }
}

void CLevel_e8B15_hog_reg_9::ResetRings(bool withSound)
{
    if (withSound)
    {
        PlaySound(L"b15hog_reg9_reset");
    }
    m_Board.ReturnRings();
    for (const auto& ring : m_rings)
    {
        ShowFrame(ring->frameAnim, FrameOf(0));
        for (const auto& button : {ring->forwardButton, ring->backwardButton})
        {
            Reg9RestTween(*button->pressTween);
            Reg9RestTween(*button->hoverTween);
        }
    }
}

void CLevel_e8B15_hog_reg_9::OnSkip()
{
    PlaySound(L"b15hog_reg9_skip");
    ResetRings(false);
    // The rings keep the solution they show, so a later press turns from what the player sees; the skip is the
    // start's finish, so no press can win it again.
    m_Board.ShowSolution();
    for (size_t k = 0; k < m_rings.size(); ++k)
    {
        ShowFrame(m_rings[k]->frameAnim, FrameOf(kSolutionPositions[k]));
    }
    LatchWin();
}

void CLevel_e8B15_hog_reg_9::OnReload()
{
    ResetRings(true);
}

void CLevel_e8B15_hog_reg_9::UpdatePuzzle(float seconds, qorgame::CMouseCursor* cursor)
{
    const int32_t active = GetLogicValue(L"find", L"active_mg_e8h15r9");
    const int32_t blocked = GetLogicValue(L"find", L"block_mg_e8h15r9");
    if (m_Board.turning)
    {
        StepButton(seconds);
        StepRing(seconds);
    }
    else if (cursor != nullptr)
    {
        HandleInput(cursor, active, blocked);
    }
    for (const auto& ring : m_rings)
    {
        ring->forwardButton->hoverTween->Update(seconds);
        ring->backwardButton->hoverTween->Update(seconds);
    }
}

void CLevel_e8B15_hog_reg_9::StepButton(float seconds)
{
    Button* button = PressedButton();
    if (button == nullptr)
    {
        return;
    }
    PropertyInterpolator<float>& press = *button->pressTween;
    if (!press.m_forward && *press.m_current == *press.m_start)
    {
        return;
    }
    press.Update(seconds);
    if (!press.m_forward)
    {
        m_Board.pressDone = true;
        if (*press.m_current == *press.m_start)
        {
            CheckTurnEnd();
        }
    }
}

void CLevel_e8B15_hog_reg_9::StepRing(float seconds)
{
    const int32_t ring = m_Board.turningRing;
    CSimpleFrameAnim* anim = ring >= 0 && ring < static_cast<int32_t>(m_rings.size())
                                 ? m_rings[static_cast<size_t>(ring)]->frameAnim
                                 : nullptr;
    for (int32_t steps = m_Board.TakeRingSteps(seconds); steps > 0 && m_Board.turningRing >= 0; --steps)
    {
        if (anim == nullptr)
        {
            // No animation to count frames on: the turn ends at once.
            if (m_Board.EndRingWithoutFrames())
            {
                CheckTurnEnd();
            }
            continue;
        }
        const int32_t before = anim->m_iCurrentFrame;
        anim->Update(kRingStep, nullptr);
        if (anim->m_iCurrentFrame != before && m_Board.CountFrameChange())
        {
            ShowFrame(anim, anim->m_iCurrentFrame);
            CheckTurnEnd();
        }
    }
}

void CLevel_e8B15_hog_reg_9::HandleInput(qorgame::CMouseCursor* cursor, int32_t active, int32_t blocked)
{
    const qorgame::Vec3f point = CursorScenePoint(cursor);
    for (size_t k = 0; k < m_rings.size(); ++k)
    {
        const std::shared_ptr<MgElem>& ring = m_rings[k];
        for (const bool forward : {true, false})
        {
            Button& button = forward ? *ring->forwardButton : *ring->backwardButton;
            if (button.pickMesh == nullptr || !button.pickMesh->PickOrthoPointY(point, 0))
            {
                continue;
            }
            const bool mayTurn = SRingButtonsBoard::MayTurn(active, blocked);
            if (!IsTouch() && mayTurn)
            {
                ShowClickCursor(cursor);
                button.hoverTween->m_forward = true;
            }
            if (!IsClick())
            {
                return;
            }
            PlaySound(L"b15hog_reg9_nazhimaem_knopku");
            const SRingButtonsBoard::SPress press = m_Board.Press(static_cast<int32_t>(k), forward, active, blocked);
            if (press.turns)
            {
                button.pressTween->m_forward = true;
                if (ring->frameAnim != nullptr)
                {
                    forward ? ring->frameAnim->PlayLoop() : ring->frameAnim->PlayLoopBack();
                }
            }
            if (press.block)
            {
                SetLogicValue(L"find", L"block_mg_e8h15r9", 1);
            }
            if (press.tip)
            {
                ShowTips(L"no_active_mg_e8h15r9");
            }
            return;
        }
    }
}

void CLevel_e8B15_hog_reg_9::CheckTurnEnd()
{
    // One of the press's two motions ended.
    if (!m_Board.turning)
    {
        return;
    }
    m_Board.MotionEnded();
    if (m_rings.size() == static_cast<size_t>(kRings) && m_Board.IsSolved())
    {
        // The latch runs the win once, though both motions of the completing press end here.
        RunWin(L"a_win_mg_e8h15r9");
    }
}

int32_t CLevel_e8B15_hog_reg_9::RingPosition(int32_t ring) const
{
    return ring >= 0 && ring < static_cast<int32_t>(m_rings.size()) ? m_Board.positions[static_cast<size_t>(ring)] : -1;
}

int32_t CLevel_e8B15_hog_reg_9::RingFrame(int32_t ring) const
{
    if (ring < 0 || ring >= static_cast<int32_t>(m_rings.size()))
    {
        return -1;
    }
    const CSimpleFrameAnim* anim = m_rings[static_cast<size_t>(ring)]->frameAnim;
    return anim != nullptr ? anim->m_iCurrentFrame : -1;
}

void CLevel_e8B15_hog_reg_9::RenderAnchor(const SBackObject& entry, size_t anchor)
{
    DrawRecord(entry);
    if (m_rings.empty())
    {
        return;
    }
    const float alpha = EntryAlpha(entry);
    const bool socketFilled = GetLogicValue(L"hpush", L"e8h15_button") == 3;
    for (size_t k = 0; k < m_rings.size(); ++k)
    {
        MgElem& ring = *m_rings[k];
        if (ring.frameAnim != nullptr)
        {
            ring.frameAnim->SetAlpha(alpha);
            ring.frameAnim->Render();
        }
        for (const bool forward : {true, false})
        {
            if (forward && k == 1 && !socketFilled)
            {
                continue;
            }
            Button& button = forward ? *ring.forwardButton : *ring.backwardButton;
            const float pressed = *button.pressTween->m_current;
            const float hover = *button.hoverTween->m_current;
            if (button.downModel != nullptr)
            {
                button.downModel->SetAlpha(alpha);
                button.downModel->Render();
            }
            if (button.defModel != nullptr)
            {
                button.defModel->SetAlpha(alpha * pressed);
                button.defModel->Render();
            }
            if (button.selModel != nullptr)
            {
                button.selModel->SetAlpha(alpha * hover * pressed);
                button.selModel->Render();
            }
        }
    }
}
