#pragma once
// A hint panel: a frame of nine models (four corners, four sides, a centre) from the "Property"/"Ramka" element,
// stretched to a requested width and height and placed with its top-left corner at the hint's position. The owner
// sets the size and the position, then Visible (true) lays the frame out and shows it, Visible (false) lays it out
// and hides it. Only the frame is drawn. A hint whose frame is incomplete (a piece missing, or a centre piece of no
// size) refuses to show, with a logged error. Main thread only.

#include <cstdint>
#include <memory>

#include "gui/GUIBaseObject.h"

namespace qorgame
{

class CStaticObject3D;

class CGUIFormHint : public CGUIBaseObject
{
public:
    static constexpr int kCountPieces = 9;
    // Piece order: top-left, top, top-right, left, centre, right, bottom-left, bottom, bottom-right.
    enum : int
    {
        PIECE_TL = 0,
        PIECE_TC = 1,
        PIECE_TR = 2,
        PIECE_CL = 3,
        PIECE_CC = 4,
        PIECE_CR = 5,
        PIECE_BL = 6,
        PIECE_BC = 7,
        PIECE_BR = 8,
    };

    CGUIFormHint();
    explicit CGUIFormHint(CGUIBaseObject* parent);
    // The base widget and every field; each piece cloned, so a copy never shares a piece with its source.
    CGUIFormHint(const CGUIFormHint& other);
    CGUIFormHint& operator=(const CGUIFormHint& other);
    ~CGUIFormHint() override;

    // Left, top, right, bottom and the trailing values copied; width and height the absolute differences.
    virtual void SetRect(const qormath::Rect2<float>& rect);
    virtual void SetWidth(float width);
    virtual void SetHeight(float height);
    virtual float GetWidth();
    virtual float GetHeight();
    // The base position, also kept as the hint's top-left corner.
    void SetPosition3D(const Vec3f& position) override;
    Vec3f GetPosition3D() override;
    // The base operation, then the same matrix to each piece.
    void SetWorldMatrix3D(const Mat4f& matrix) override;
    // Lays the frame out for the size and position, then shows or hides it. Showing an incomplete frame is refused:
    // "CGUIFormHint::Visible. The frame is incomplete." and the hint stays hidden.
    virtual void Visible(bool show);
    void SetAlpha(float alpha) override;
    // While shown, each piece: centre, left, right, top, bottom, then the corners; true.
    bool Render() override;
    bool Release(int32_t mode) override;

    bool GetShown() const { return m_bShown; }
    CStaticObject3D* GetPiece(int index) const { return m_pPieces[index].get(); }
    const qormath::Rect2<float>& GetCentreRect() const { return m_CentreRect; }

protected:
    // "Property"/"Ramka" with the nine model names in the default model file. False, logged, for a null element
    // ("Load label property."), a failing base ("Init base class.") or a "Property" without "Ramka" ("No find teg
    // <Ramka>"). A piece whose model does not load is left out.
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CGUIBaseObject::LoadProperty;

    // Every piece present and a centre of some size.
    bool IsComplete() const;
    void ReleasePieces();

    std::unique_ptr<CStaticObject3D> m_pPieces[kCountPieces];
    qormath::Rect2<float> m_CentreRect;
    Vec3f m_vPosition;
    qormath::Rect2<float> m_HintRect;
    bool m_bShown = false;
};

} // namespace qorgame
