#pragma once
// The cloning factory: independent heap copies of ready objects. Scenes, windows and the in-game panel load a
// static object, label, background, button or check box once and clone it wherever they need another; effects are
// cloned the same way. A clone is a new object of the source's class whose state equals the source's; a cloned
// static object gets a mesh record of its own, so that editing it never reaches the source. Every clone belongs
// to the caller, who deletes it; every overload answers null for a null source.
//
// The factory sits above the object, GUI and particle folders, so those folders cannot call it: the static
// object's and the widgets' own copies clone their triggers with the trigger's Clone, which does what the trigger
// overload here does. Main thread only.

#include <memory>

namespace ParticleEngine
{
class CParticleEffect;
}

namespace qorgame
{

class CTriggerMouse3D;
class CStaticObject3D;
class CTriangleObject3D;
class CPointObject3D;
class CGUICheckBox;
class CGUIBackground;
class CGUIButton;
class CGUILabel;
class CGUIRichTextBox;

class QORFactory
{
public:
    // The one factory, alive as long as the library.
    static QORFactory* GetInst();

    // A default trigger assigned from the source (commands and hit mesh kept, sounds and handler lists not).
    CTriggerMouse3D* Clone(const CTriggerMouse3D* source) const;
    // A static object assigned from the source (geometry, name, a clone of its trigger), then given a private
    // copy of the source's mesh record, drawn in the source's 2D mode.
    CStaticObject3D* Clone(const CStaticObject3D* source) const;
    // The copy constructors: placement copied, the hit mesh or point set shared.
    CTriangleObject3D* Clone(const CTriangleObject3D* source) const;
    CPointObject3D* Clone(const CPointObject3D* source) const;
    // A check box assigned from the source: state, skins, trigger, and its own check mark and title.
    CGUICheckBox* Clone(const CGUICheckBox* source) const;
    // The widgets' copy constructors (skins, fonts, styles and texts copied; children other than a check box's
    // mark and title are not).
    CGUIBackground* Clone(const CGUIBackground* source) const;
    CGUIButton* Clone(const CGUIButton* source) const;
    CGUILabel* Clone(const CGUILabel* source) const;
    // The box's own Clone: its settings and a deep copy of its blocks, laid out.
    CGUIRichTextBox* Clone(const CGUIRichTextBox* source) const;
    // The effect's own Clone: its emitters with their modifiers.
    ParticleEngine::CParticleEffect* Clone(const ParticleEngine::CParticleEffect* source) const;

private:
    QORFactory() = default;

    // A T built in zero-filled memory from the ordinary allocator (a member, so that the classes' protected copies
    // are open to it); a constructor that throws frees the memory before the failure goes on.
    template <typename T, typename... Args> static std::unique_ptr<T> MakeZeroed(Args&&... args);
};

} // namespace qorgame
