#include "objects/ObjectModelLoad.h"

#include <tinyxml.h>

#include "xml/XmlAttributeAccess.h"
#include "objects/XmlValueReaders.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

std::wstring TextAttribute(TiXmlElement* element, const char* name)
{
    const TiXmlAttribute* attribute = FindAttributeUpper(element, name);
    return attribute != nullptr ? ValueUnicode(attribute) : std::wstring();
}

SModelAttributes ReadModelAttributes(TiXmlElement* element)
{
    SModelAttributes model;
    model.fileName = TextAttribute(element, "FileName");
    model.nameModel = TextAttribute(element, "NameModel");
    if (const TiXmlAttribute* number = FindAttributeUpper(element, "NumberModel"))
    {
        model.numberModel = IntValue(number);
    }
    return model;
}

void LoadElementPosition(CBaseGeometryObject& object, TiXmlElement* element)
{
    if (const TiXmlElement* position = FirstChildElementUpper(element, "Position2D"))
    {
        object.SetPosition(LoadVec3(position), kCoordUnits2D);
    }
    else if (const TiXmlElement* position3D = FirstChildElementUpper(element, "Position3D"))
    {
        object.SetPosition3D(LoadVec3(position3D));
    }
    if (const TiXmlElement* direction = FirstChildElementUpper(element, "Direction2D"))
    {
        object.SetDirection(LoadVec3(direction), kCoordUnits2D);
    }
    else if (const TiXmlElement* direction3D = FirstChildElementUpper(element, "Direction3D"))
    {
        object.SetDirection3D(LoadVec3(direction3D));
    }
}

void ReportModelNotLoaded(const wchar_t* path, const wchar_t* nameModel)
{
    QOR_LOG_ERROR("", L"LoadModel. File : %ls NameModel = %ls.", path, nameModel);
}

void ReportModelNotLoaded(const wchar_t* path, int32_t numberModel)
{
    QOR_LOG_ERROR("", L"LoadModel. File : %ls NumberModel = %i.", path, numberModel);
}

bool PickMeshTriangles(EPickAxis axis, const Vec3f& point, int32_t mode, const Mat4f& matrix, qorcore::CMeshTri& mesh,
                       float* result)
{
    return PickOrtho(
        axis, point, mode, matrix, mesh.GetCountTriangles(),
        [&mesh](uint32_t i, Vec3f& a, Vec3f& b, Vec3f& c)
        {
            const qormath::Triangle3<float> t = mesh.GetTriangle(i, false);
            a = t.vA;
            b = t.vB;
            c = t.vC;
        },
        result);
}

} // namespace qorgame
