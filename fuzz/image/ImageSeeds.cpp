// Seeds of the image target: TGA files of every image type the engine reads (plain and run-length, colour and
// grey, either row order; 24 bits as a near miss), JPEG streams (colour, grey, progressive, one whose header claims
// more than its bytes hold), the engine's TGA variant and the engine's wrapped form, made with the texture tests'
// fixture functions. The first byte of each seed is the target's pick of extension and flags.
#include <cstdint>
#include <string>

#include "engine/render/TextureFileSupport.h"
#include "support/SeedWriter.h"

using rendertest::Pattern;
using rendertest::STgaHeader;
using rendertest::Tga;

namespace
{

// Pick bytes: bits 0-1 the extension (tga, jpg, JPEG, TGA), bit 2 a power-of-two texture, bit 3 mip-maps.
const int kTga = 0;
const int kJpg = 1;
const int kPow2 = 4;
const int kMips = 8;

std::string ImageSeed(int pick, const std::string& file)
{
    return std::string(1, static_cast<char>(pick)) + file;
}

std::string Pixels(int count, int bytesPerPixel)
{
    std::string out;
    for (int i = 0; i < count; ++i)
    {
        out += Pattern(i).substr(0, bytesPerPixel);
    }
    return out;
}

// The engine's wrapper: its code, "QOR", then every byte of the payload inverted.
std::string Wrapped(const std::string& payload)
{
    std::string bytes = {static_cast<char>(2798 & 0xFF), static_cast<char>(2798 >> 8), 0, 0, 'Q', 'O', 'R'};
    for (char c : payload)
    {
        bytes.push_back(static_cast<char>(~static_cast<uint8_t>(c)));
    }
    return bytes;
}

} // namespace

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    STgaHeader rgba;
    rgba.width = 3;
    rgba.height = 2;
    seeds.Add("tga-32", ImageSeed(kTga, Tga(rgba, Pixels(6, 4))));
    STgaHeader bottomUp = rgba;
    bottomUp.descriptor = 0;
    bottomUp.idLength = 3;
    seeds.Add("tga-bottom-up-id", ImageSeed(kTga | kMips, Tga(bottomUp, Pixels(6, 4))));
    STgaHeader rgb = rgba;
    rgb.depth = 24;
    seeds.Add("tga-24", ImageSeed(kTga, Tga(rgb, Pixels(6, 3))));
    STgaHeader grey = rgba;
    grey.imageType = 3;
    grey.colorMapType = 1;
    seeds.Add("tga-grey-colormap", ImageSeed(kTga, Tga(grey, Pixels(6, 4))));
    STgaHeader rle = rgba;
    rle.imageType = 10;
    // A run of three, then three raw pixels.
    seeds.Add("tga-rle", ImageSeed(kTga | kPow2, Tga(rle, std::string(1, '\x82') + Pattern(1) + '\x02' + Pixels(3, 4))));
    STgaHeader rleGrey = grey;
    rleGrey.imageType = 11;
    rleGrey.colorMapType = 0;
    seeds.Add("tga-rle-grey", ImageSeed(kTga, Tga(rleGrey, "\x85" + Pattern(7))));

    rendertest::SJpegImage colour;
    const std::string jpeg = rendertest::EncodeJpeg(colour, rendertest::Quarters(8, 8));
    seeds.Add("jpg-colour", ImageSeed(kJpg, jpeg));
    rendertest::SJpegImage greyImage;
    greyImage.components = 1;
    greyImage.quality = 50;
    seeds.Add("jpg-grey", ImageSeed(kJpg | kMips, rendertest::EncodeJpeg(greyImage, std::vector<uint8_t>(64, 0x80))));
    rendertest::SJpegImage progressive = colour;
    progressive.progressive = true;
    progressive.width = 5;
    progressive.height = 3;
    seeds.Add("jpg-progressive", ImageSeed(kJpg, rendertest::EncodeJpeg(progressive, rendertest::Quarters(5, 3))));
    // A few hundred bytes claiming 16000 x 16000 pixels: refused before a pixel is decoded.
    seeds.Add("jpg-claims-more-than-it-holds", ImageSeed(kJpg, rendertest::ClaimJpegSize(jpeg, 16000, 16000)));

    const std::string variant =
        rendertest::QorTga(jpeg, static_cast<uint32_t>(11 + jpeg.size()), std::string(64, '\x40'));
    seeds.Add("qortga", ImageSeed(kTga, variant));
    seeds.Add("wrapped-tga", ImageSeed(kTga, Wrapped(Tga(rgba, Pixels(6, 4)))));
    seeds.Add("wrapped-jpg", ImageSeed(kJpg, Wrapped(jpeg)));
}
