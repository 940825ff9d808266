#include "core/CssColor.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <system_error>

namespace core::css {

namespace {

// ---------------------------------------------------------------------------------------------
// Colour arithmetic: the colour spaces of CSS, their transfer functions and matrices, and the
// gamut mapping into sRGB.

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

constexpr Vec3 Mul(const Mat3& m, const Vec3& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

constexpr Mat3 Mul(const Mat3& a, const Mat3& b) {
    Mat3 m{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            m[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    }
    return m;
}

// Linear RGB spaces to CIE XYZ (D65, ProPhoto D50), and back to linear sRGB.
constexpr Mat3 kLinSrgbToXyz = {{{506752.0 / 1228815, 87881.0 / 245763, 12673.0 / 70218},
                                 {87098.0 / 409605, 175762.0 / 245763, 12673.0 / 175545},
                                 {7918.0 / 409605, 87881.0 / 737289, 1001167.0 / 1053270}}};
constexpr Mat3 kXyzToLinSrgb = {{{12831.0 / 3959, -329.0 / 214, -1974.0 / 3959},
                                 {-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
                                 {705.0 / 12673, -2585.0 / 12673, 705.0 / 667}}};
constexpr Mat3 kLinP3ToXyz = {{{608311.0 / 1250200, 189793.0 / 714400, 198249.0 / 1000160},
                               {35783.0 / 156275, 247089.0 / 357200, 198249.0 / 2500400},
                               {0.0, 32229.0 / 714400, 5220557.0 / 5000800}}};
constexpr Mat3 kLinA98ToXyz = {{{573536.0 / 994567, 263643.0 / 1420810, 187206.0 / 994567},
                                {591459.0 / 1989134, 6239551.0 / 9945670, 374412.0 / 4972835},
                                {53769.0 / 1989134, 351524.0 / 4972835, 4929758.0 / 4972835}}};
constexpr Mat3 kLinRec2020ToXyz = {
    {{63426534.0 / 99577255, 20160776.0 / 139408157, 47086771.0 / 278816314},
     {26158966.0 / 99577255, 472592308.0 / 697040785, 8267143.0 / 139408157},
     {0.0, 19567812.0 / 697040785, 295819943.0 / 278816314}}};
constexpr Mat3 kLinProPhotoToXyzD50 = {
    {{0.79776664490064230, 0.13518129740053308, 0.03134773412839220},
     {0.28807482881940130, 0.71183523424187300, 0.00008993693872564},
     {0.0, 0.0, 0.82510460251046020}}};
// Bradford chromatic adaptation from the D50 to the D65 white.
constexpr Mat3 kD50ToD65 = {{{0.955473421488075, -0.02309845494876471, 0.06325924320057072},
                             {-0.0283697093338637, 1.0099953980813041, 0.021041441191917323},
                             {0.012314014864481998, -0.020507649298898964, 1.330365926242124}}};
constexpr Vec3 kD50White = {0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};

// OKLab: XYZ (D65) to the cone responses LMS and from their cube roots to Lab, and back.
constexpr Mat3 kXyzToLms = {{{0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
                             {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
                             {0.0481771893596242, 0.2642395317527308, 0.6335478284694309}}};
constexpr Mat3 kLmsToOklab = {{{0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
                               {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
                               {0.0259040424655478, 0.7827717124575296, -0.8086757549230774}}};
constexpr Mat3 kOklabToLms = {{{1.0, 0.3963377773761749, 0.2158037573099136},
                               {1.0, -0.1055613458156586, -0.0638541728258133},
                               {1.0, -0.0894841775298119, -1.2914855480194092}}};
constexpr Mat3 kLmsToXyz = {{{1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
                             {-0.0405757452148008, 1.1122868032803170, -0.0717110580655164},
                             {-0.0763729366746601, -0.4214933324022432, 1.5869240198367816}}};
constexpr Mat3 kLinSrgbToLms = Mul(kXyzToLms, kLinSrgbToXyz);
constexpr Mat3 kLmsToLinSrgb = Mul(kXyzToLinSrgb, kLmsToXyz);

constexpr double kPi = 3.14159265358979323846;

// The sRGB transfer function (also that of Display P3), extended to negative values by symmetry.
// Its inverse is not needed: linear light is rounded to 8 bits by LinearSteps.
double SrgbDecode(double v) {
    const double a = std::fabs(v);
    const double lin = a <= 0.04045 ? a / 12.92 : std::pow((a + 0.055) / 1.055, 2.4);
    return std::copysign(lin, v);
}
double A98Decode(double v) {
    return std::copysign(std::pow(std::fabs(v), 563.0 / 256), v);
}
double ProPhotoDecode(double v) {
    const double a = std::fabs(v);
    return std::copysign(a <= 16.0 / 512 ? a / 16 : std::pow(a, 1.8), v);
}
double Rec2020Decode(double v) {
    constexpr double alpha = 1.09929682680944;
    constexpr double beta = 0.018053968510807;
    const double a = std::fabs(v);
    return std::copysign(a < beta * 4.5 ? a / 4.5 : std::pow((a + alpha - 1) / alpha, 1 / 0.45), v);
}

Vec3 Apply(double (*f)(double), const Vec3& v) {
    return {f(v[0]), f(v[1]), f(v[2])};
}

Vec3 OklabFromLms(const Vec3& lms) {
    return Mul(kLmsToOklab, Vec3{std::cbrt(lms[0]), std::cbrt(lms[1]), std::cbrt(lms[2])});
}
Vec3 OklabFromLinSrgb(const Vec3& lin) {
    return OklabFromLms(Mul(kLinSrgbToLms, lin));
}
inline Vec3 LinSrgbFromOklab(const Vec3& lab) {
    const Vec3 root = Mul(kOklabToLms, lab);
    return Mul(kLmsToLinSrgb, Vec3{root[0] * root[0] * root[0], root[1] * root[1] * root[1],
                                   root[2] * root[2] * root[2]});
}

Vec3 XyzD50FromLab(double l, double a, double b) {
    constexpr double kappa = 24389.0 / 27;
    constexpr double epsilon = 216.0 / 24389;
    const double f1 = (l + 16) / 116;
    const double f0 = a / 500 + f1;
    const double f2 = f1 - b / 200;
    const double x = f0 * f0 * f0 > epsilon ? f0 * f0 * f0 : (116 * f0 - 16) / kappa;
    const double y = l > kappa * epsilon ? f1 * f1 * f1 : l / kappa;
    const double z = f2 * f2 * f2 > epsilon ? f2 * f2 * f2 : (116 * f2 - 16) / kappa;
    return {x * kD50White[0], y * kD50White[1], z * kD50White[2]};
}

// An 8-bit channel of a value 0..1: nearest, halves upward. The small allowance keeps a value
// that is exactly halfway in decimal (0.5 * 255 = 127.5) from falling short by rounding error.
inline int Channel8(double v) {
    const double scaled = v * 255 + 0.5 + 1e-7;
    if (!(scaled > 0))  // also NaN
        return 0;
    return scaled >= 255 ? 255 : static_cast<int>(scaled);
}

inline TColor Color8(const Vec3& srgb) {
    return RGB(static_cast<std::uint8_t>(Channel8(srgb[0])),
               static_cast<std::uint8_t>(Channel8(srgb[1])),
               static_cast<std::uint8_t>(Channel8(srgb[2])));
}

bool InGamut(const Vec3& srgb, double tolerance) {
    for (double v : srgb) {
        if (!(v >= -tolerance && v <= 1 + tolerance))
            return false;
    }
    return true;
}

inline Vec3 Clip(const Vec3& srgb) {
    return {std::clamp(srgb[0], 0.0, 1.0), std::clamp(srgb[1], 0.0, 1.0),
            std::clamp(srgb[2], 0.0, 1.0)};
}

double DeltaEOK(const Vec3& p, const Vec3& q) {
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                     (p[2] - q[2]) * (p[2] - q[2]));
}

// CSS Color 4's gamut mapping into sRGB: the OKLCh chroma is reduced by bisection until the
// clipped colour is within a just noticeable difference (deltaEOK 0.02) of the reduced one.
// It works in linear light: inside the gamut and clipping are the same there as for the
// encoded channels. Gives the linear-light sRGB colour, each channel 0..1.
Vec3 GamutMap(const Vec3& oklab) {
    constexpr double kJnd = 0.02;
    constexpr double kEpsilon = 0.0001;
    const double lightness = oklab[0];
    if (lightness >= 1)
        return {1, 1, 1};
    if (lightness <= 0)
        return {0, 0, 0};
    const double hue = std::atan2(oklab[2], oklab[1]);
    const double cosHue = std::cos(hue);
    const double sinHue = std::sin(hue);
    Vec3 current = oklab;
    Vec3 clipped = Clip(LinSrgbFromOklab(current));
    if (DeltaEOK(OklabFromLinSrgb(clipped), current) < kJnd)
        return clipped;
    double min = 0;
    double max = std::hypot(oklab[1], oklab[2]);
    bool minInGamut = true;
    while (max - min > kEpsilon) {
        const double chroma = (min + max) / 2;
        current = {lightness, chroma * cosHue, chroma * sinHue};
        const Vec3 lin = LinSrgbFromOklab(current);
        if (minInGamut && InGamut(lin, 0)) {
            min = chroma;
            continue;
        }
        clipped = Clip(lin);
        const double e = DeltaEOK(OklabFromLinSrgb(clipped), current);
        if (e < kJnd) {
            if (kJnd - e < kEpsilon)
                return clipped;
            minInGamut = false;
            min = chroma;
        } else {
            max = chroma;
        }
    }
    return clipped;
}

struct Resolved {
    TColor color = 0;
    bool mapped = false;
};

// Where an 8-bit channel begins in linear light: entry k is the least linear value that
// Channel8 of its encoding makes k (k = 1..255); entry 0 and 256 are the ends of the range
// that is clipped without mapping (half a step beyond 0 and 1).
const std::array<double, 257>& LinearSteps() {
    static const std::array<double, 257> steps = [] {
        std::array<double, 257> t{};
        for (int k = 1; k < 256; ++k)
            t[k] = SrgbDecode((k - 0.5 - 1e-7) / 255);
        t[0] = SrgbDecode(-0.5 / 255);
        t[256] = SrgbDecode(1 + 0.5 / 255);
        return t;
    }();
    return steps;
}

// The 8-bit channel of a linear value: Channel8 of its encoding, found in linear light
// without the power function.
std::uint8_t LinearChannel8(const std::array<double, 257>& steps, double lin) {
    return static_cast<std::uint8_t>(std::upper_bound(steps.begin() + 1, steps.begin() + 256, lin) -
                                     (steps.begin() + 1));
}

TColor LinearColor8(const Vec3& lin) {
    const auto& steps = LinearSteps();
    return RGB(LinearChannel8(steps, lin[0]), LinearChannel8(steps, lin[1]),
               LinearChannel8(steps, lin[2]));
}

// An sRGB colour (0..1 a channel, perhaps beyond) into 24 bits. A colour outside by less than
// half an 8-bit step is only clipped: the mapping would give the same bytes.
Resolved FromSrgb(const Vec3& srgb) {
    if (InGamut(srgb, 0.5 / 255))
        return {Color8(srgb), false};
    return {LinearColor8(GamutMap(OklabFromLinSrgb(Apply(SrgbDecode, srgb)))), true};
}

// A linear-light sRGB colour into 24 bits; `oklab` is the same colour, when known.
Resolved FromLinSrgb(const Vec3& lin, const Vec3* oklab = nullptr) {
    const auto& steps = LinearSteps();
    for (double v : lin) {
        if (!(v >= steps[0] && v <= steps[256]))
            return {LinearColor8(GamutMap(oklab ? *oklab : OklabFromLinSrgb(lin))), true};
    }
    return {LinearColor8(lin), false};
}

Resolved FromXyzD65(const Vec3& xyz) {
    return FromLinSrgb(Mul(kXyzToLinSrgb, xyz));
}

double NormalHue(double degrees) {
    if (degrees >= 0 && degrees < 360)
        return degrees;
    double h = std::fmod(degrees, 360.0);
    if (h < 0)
        h += 360;
    return h;
}

// hsl() as CSS resolves it: hue in degrees, saturation and lightness in percent.
inline Vec3 SrgbFromHsl(double hue, double saturation, double lightness) {
    hue = NormalHue(hue);
    const double s = std::max(saturation, 0.0) / 100;
    const double l = lightness / 100;
    const double a = s * std::min(l, 1 - l);
    const double twelfths = hue / 30;
    auto f = [&](double n) {
        // n + hue / 30 is below 24, so one subtraction is what fmod(…, 12) gives, exactly.
        double k = n + twelfths;
        k -= 12 * static_cast<double>(k >= 12);  // without a branch, which the hue would decide
        return l - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    };
    return {f(0), f(8), f(4)};
}

inline TColor HslColor(double hue, double saturation, double lightness) {
    return Color8(Clip(SrgbFromHsl(hue, saturation, lightness)));
}

inline TColor HwbColor(double hue, double whiteness, double blackness) {
    const double w = whiteness / 100;
    const double b = blackness / 100;
    if (w + b >= 1) {
        const double gray = w / (w + b);
        return Color8(Clip({gray, gray, gray}));
    }
    Vec3 rgb = SrgbFromHsl(hue, 100, 50);
    for (double& v : rgb)
        v = v * (1 - w - b) + w;
    return Color8(Clip(rgb));
}

struct CosSin {
    double cos, sin;
};

// Cosine and sine of a hue in degrees. The reader and the writer's check of its candidates
// both take them from here, so they agree to the bit. Reduced exactly to within 45 degrees of
// a quarter turn, then a minimax polynomial each (the classic coefficients of degree 13 and
// 14), evaluated in pairs of terms so that the multiplications overlap: a fraction of the time
// of std::sin and std::cos, within an ulp of them, and exact at the quarter turns.
CosSin CosSinDegrees(double degrees) {
    degrees = NormalHue(degrees);
    if (!(degrees >= 0 && degrees < 360))  // NaN
        return {degrees, degrees};
    // The nearest quarter turn needs no exact division.
    const int quarter = static_cast<int>(degrees * (1.0 / 90) + 0.5);  // 0..4
    // Exact: the difference of two doubles within a factor of two of each other.
    const double x = (degrees - quarter * 90.0) * (kPi / 180);  // |x| <= pi/4
    constexpr double s1 = -1.66666666666666324348e-01, s2 = 8.33333333332248946124e-03,
                     s3 = -1.98412698298579493134e-04, s4 = 2.75573137070700676789e-06,
                     s5 = -2.50507602534068634195e-08, s6 = 1.58969099521155010221e-10;
    constexpr double c1 = 4.16666666666666019037e-02, c2 = -1.38888888888741095749e-03,
                     c3 = 2.48015872894767294178e-05, c4 = -2.75573143513906633035e-07,
                     c5 = 2.08757232129817482790e-09, c6 = -1.13596475577881948265e-11;
    const double z = x * x, z2 = z * z, z4 = z2 * z2;
    const double sin = x + x * z * (s1 + z * s2 + z2 * (s3 + z * s4) + z4 * (s5 + z * s6));
    // 1 - z/2 with its rounding error added back, for a cosine near 1.
    const double half = 0.5 * z, w = 1 - half;
    const double cos =
        w + (((1 - w) - half) + z2 * (c1 + z * c2 + z2 * (c3 + z * c4) + z4 * (c5 + z * c6)));
    switch (quarter & 3) {
        case 0:
            return {cos, sin};
        case 1:
            return {-sin, cos};
        case 2:
            return {-cos, -sin};
        default:
            return {sin, -cos};
    }
}

Vec3 OklabFromOklch(double lightness, double chroma, double hue) {
    const CosSin t = CosSinDegrees(hue);
    return {lightness, chroma * t.cos, chroma * t.sin};
}

Resolved FromOklab(const Vec3& lab) {
    return FromLinSrgb(LinSrgbFromOklab(lab), &lab);
}

// oklch() with lightness 0..1 and chroma as numbers, hue in degrees; clamped as CSS does.
Resolved OklchColor(double lightness, double chroma, double hue) {
    return FromOklab(OklabFromOklch(std::clamp(lightness, 0.0, 1.0), std::max(chroma, 0.0), hue));
}

// ---------------------------------------------------------------------------------------------
// The named colours, sorted for binary search.

struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;  // 0xRRGGBB
};

constexpr NamedColor kNamedColors[] = {
    {"aliceblue", 0xf0f8ff},
    {"antiquewhite", 0xfaebd7},
    {"aqua", 0x00ffff},
    {"aquamarine", 0x7fffd4},
    {"azure", 0xf0ffff},
    {"beige", 0xf5f5dc},
    {"bisque", 0xffe4c4},
    {"black", 0x000000},
    {"blanchedalmond", 0xffebcd},
    {"blue", 0x0000ff},
    {"blueviolet", 0x8a2be2},
    {"brown", 0xa52a2a},
    {"burlywood", 0xdeb887},
    {"cadetblue", 0x5f9ea0},
    {"chartreuse", 0x7fff00},
    {"chocolate", 0xd2691e},
    {"coral", 0xff7f50},
    {"cornflowerblue", 0x6495ed},
    {"cornsilk", 0xfff8dc},
    {"crimson", 0xdc143c},
    {"cyan", 0x00ffff},
    {"darkblue", 0x00008b},
    {"darkcyan", 0x008b8b},
    {"darkgoldenrod", 0xb8860b},
    {"darkgray", 0xa9a9a9},
    {"darkgreen", 0x006400},
    {"darkgrey", 0xa9a9a9},
    {"darkkhaki", 0xbdb76b},
    {"darkmagenta", 0x8b008b},
    {"darkolivegreen", 0x556b2f},
    {"darkorange", 0xff8c00},
    {"darkorchid", 0x9932cc},
    {"darkred", 0x8b0000},
    {"darksalmon", 0xe9967a},
    {"darkseagreen", 0x8fbc8f},
    {"darkslateblue", 0x483d8b},
    {"darkslategray", 0x2f4f4f},
    {"darkslategrey", 0x2f4f4f},
    {"darkturquoise", 0x00ced1},
    {"darkviolet", 0x9400d3},
    {"deeppink", 0xff1493},
    {"deepskyblue", 0x00bfff},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1e90ff},
    {"firebrick", 0xb22222},
    {"floralwhite", 0xfffaf0},
    {"forestgreen", 0x228b22},
    {"fuchsia", 0xff00ff},
    {"gainsboro", 0xdcdcdc},
    {"ghostwhite", 0xf8f8ff},
    {"gold", 0xffd700},
    {"goldenrod", 0xdaa520},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xadff2f},
    {"grey", 0x808080},
    {"honeydew", 0xf0fff0},
    {"hotpink", 0xff69b4},
    {"indianred", 0xcd5c5c},
    {"indigo", 0x4b0082},
    {"ivory", 0xfffff0},
    {"khaki", 0xf0e68c},
    {"lavender", 0xe6e6fa},
    {"lavenderblush", 0xfff0f5},
    {"lawngreen", 0x7cfc00},
    {"lemonchiffon", 0xfffacd},
    {"lightblue", 0xadd8e6},
    {"lightcoral", 0xf08080},
    {"lightcyan", 0xe0ffff},
    {"lightgoldenrodyellow", 0xfafad2},
    {"lightgray", 0xd3d3d3},
    {"lightgreen", 0x90ee90},
    {"lightgrey", 0xd3d3d3},
    {"lightpink", 0xffb6c1},
    {"lightsalmon", 0xffa07a},
    {"lightseagreen", 0x20b2aa},
    {"lightskyblue", 0x87cefa},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xb0c4de},
    {"lightyellow", 0xffffe0},
    {"lime", 0x00ff00},
    {"limegreen", 0x32cd32},
    {"linen", 0xfaf0e6},
    {"magenta", 0xff00ff},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66cdaa},
    {"mediumblue", 0x0000cd},
    {"mediumorchid", 0xba55d3},
    {"mediumpurple", 0x9370db},
    {"mediumseagreen", 0x3cb371},
    {"mediumslateblue", 0x7b68ee},
    {"mediumspringgreen", 0x00fa9a},
    {"mediumturquoise", 0x48d1cc},
    {"mediumvioletred", 0xc71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xf5fffa},
    {"mistyrose", 0xffe4e1},
    {"moccasin", 0xffe4b5},
    {"navajowhite", 0xffdead},
    {"navy", 0x000080},
    {"oldlace", 0xfdf5e6},
    {"olive", 0x808000},
    {"olivedrab", 0x6b8e23},
    {"orange", 0xffa500},
    {"orangered", 0xff4500},
    {"orchid", 0xda70d6},
    {"palegoldenrod", 0xeee8aa},
    {"palegreen", 0x98fb98},
    {"paleturquoise", 0xafeeee},
    {"palevioletred", 0xdb7093},
    {"papayawhip", 0xffefd5},
    {"peachpuff", 0xffdab9},
    {"peru", 0xcd853f},
    {"pink", 0xffc0cb},
    {"plum", 0xdda0dd},
    {"powderblue", 0xb0e0e6},
    {"purple", 0x800080},
    {"rebeccapurple", 0x663399},
    {"red", 0xff0000},
    {"rosybrown", 0xbc8f8f},
    {"royalblue", 0x4169e1},
    {"saddlebrown", 0x8b4513},
    {"salmon", 0xfa8072},
    {"sandybrown", 0xf4a460},
    {"seagreen", 0x2e8b57},
    {"seashell", 0xfff5ee},
    {"sienna", 0xa0522d},
    {"silver", 0xc0c0c0},
    {"skyblue", 0x87ceeb},
    {"slateblue", 0x6a5acd},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xfffafa},
    {"springgreen", 0x00ff7f},
    {"steelblue", 0x4682b4},
    {"tan", 0xd2b48c},
    {"teal", 0x008080},
    {"thistle", 0xd8bfd8},
    {"tomato", 0xff6347},
    {"turquoise", 0x40e0d0},
    {"violet", 0xee82ee},
    {"wheat", 0xf5deb3},
    {"white", 0xffffff},
    {"whitesmoke", 0xf5f5f5},
    {"yellow", 0xffff00},
    {"yellowgreen", 0x9acd32},
};
static_assert(std::size(kNamedColors) == 148);
static_assert(std::is_sorted(std::begin(kNamedColors), std::end(kNamedColors),
                             [](const NamedColor& a, const NamedColor& b) {
                                 return a.name < b.name;
                             }));

// The system colour keywords, current and deprecated, lower case: they name no fixed colour.
constexpr std::string_view kSystemColors[] = {"accentcolor",
                                              "accentcolortext",
                                              "activeborder",
                                              "activecaption",
                                              "activetext",
                                              "appworkspace",
                                              "background",
                                              "buttonborder",
                                              "buttonface",
                                              "buttonhighlight",
                                              "buttonshadow",
                                              "buttontext",
                                              "canvas",
                                              "canvastext",
                                              "captiontext",
                                              "field",
                                              "fieldtext",
                                              "graytext",
                                              "highlight",
                                              "highlighttext",
                                              "inactiveborder",
                                              "inactivecaption",
                                              "inactivecaptiontext",
                                              "infobackground",
                                              "infotext",
                                              "linktext",
                                              "mark",
                                              "marktext",
                                              "menu",
                                              "menutext",
                                              "scrollbar",
                                              "selecteditem",
                                              "selecteditemtext",
                                              "threeddarkshadow",
                                              "threedface",
                                              "threedhighlight",
                                              "threedlightshadow",
                                              "threedshadow",
                                              "visitedtext",
                                              "window",
                                              "windowframe",
                                              "windowtext"};

// CSS functions that compute a colour or a value from others: out of this reader's scope.
constexpr std::string_view kUnsupportedFunctions[] = {"color-mix",
                                                      "light-dark",
                                                      "contrast-color",
                                                      "color-contrast",
                                                      "device-cmyk",
                                                      "calc",
                                                      "var",
                                                      "env",
                                                      "attr",
                                                      "min",
                                                      "max",
                                                      "clamp"};

// ---------------------------------------------------------------------------------------------
// The reader: a cursor over the text, one function per rule of the grammar. Every rule
// returns false on failure after recording the first failure's reason and position.

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsIdentStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}
bool IsIdentChar(char c) {
    return IsIdentStart(c) || IsDigit(c) || c == '-';
}
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool EqualsLower(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (Lower(text[i]) != lower[i])
            return false;
    }
    return true;
}
template <std::size_t N>
bool OneOf(std::string_view word, const std::string_view (&list)[N]) {
    for (std::string_view entry : list) {
        if (EqualsLower(word, entry))
            return true;
    }
    return false;
}

int HexDigit(char c) {
    if (IsDigit(c))
        return c - '0';
    c = Lower(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// A part of the text for a message: cut at a character boundary after 40 bytes.
std::string Quote(std::string_view text) {
    std::string quoted = "„";
    if (text.size() > 40) {
        std::size_t cut = 40;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        quoted.append(text.substr(0, cut)).append("…");
    } else {
        quoted.append(text);
    }
    return quoted + "“";
}

constexpr double kExactPowersOfTen[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// A decimal of at most 15 digits without exponent ("-12.5", "0.532"), the common case, as
// from_chars reads it: its digits as an integer are exact, so is the power of ten, and their
// quotient is the double nearest to the decimal. False for any other text.
bool ShortDecimal(std::string_view text, double& value) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++i;
    long long mantissa = 0;
    int digits = 0;
    int fraction = -1;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && fraction < 0) {
            fraction = 0;
            continue;
        }
        if (!IsDigit(c) || ++digits > 15)
            return false;
        mantissa = mantissa * 10 + (c - '0');
        if (fraction >= 0)
            ++fraction;
    }
    if (digits == 0)
        return false;
    value = static_cast<double>(mantissa) / kExactPowersOfTen[fraction < 0 ? 0 : fraction];
    if (negative)
        value = -value;
    return true;
}

enum class Kind { kNumber, kPercent, kAngle, kNone };

struct Value {
    Kind kind = Kind::kNone;
    double number = 0;  // degrees for an angle
    std::size_t position = 0;
    std::size_t length = 0;
};

constexpr unsigned kAllowNumber = 1, kAllowPercent = 2, kAllowAngle = 4, kAllowNone = 8;

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    ReadResult Run() {
        SkipSpace();
        if (AtEnd()) {
            Fail(pos_, "Kein Farbwert: der Text ist leer");
        } else if (ReadColor()) {
            SkipSpace();
            if (Peek() == ';') {
                ++pos_;
                SkipSpace();
            }
            if (!AtEnd())
                Fail(pos_, "Unerwarteter Text nach dem Farbwert: " + Quote(text_.substr(pos_)));
        }
        if (!result_.reason.empty())
            result_.ok = false;
        return result_;
    }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek(std::size_t ahead = 0) const {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }

    bool Fail(std::size_t position, std::string reason) {
        if (result_.reason.empty()) {
            result_.reason = std::move(reason);
            result_.position = position;
        }
        return false;
    }

    // The (UTF-8) character at a position, for a message.
    std::string_view CharacterAt(std::size_t position) const {
        std::size_t end = position + 1;
        while (end < text_.size() && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80)
            ++end;
        return text_.substr(position, end - position);
    }

    bool FailCharacter(std::size_t position) {
        return Fail(position, "Unerwartetes Zeichen " + Quote(CharacterAt(position)));
    }

    // White space and comments; a comment left open runs to the end, as in a style sheet.
    void SkipSpace() {
        while (!AtEnd()) {
            if (IsSpace(text_[pos_])) {
                ++pos_;
            } else if (Peek() == '/' && Peek(1) == '*') {
                const std::size_t close = text_.find("*/", pos_ + 2);
                pos_ = close == std::string_view::npos ? text_.size() : close + 2;
            } else {
                break;
            }
        }
    }

    bool AtIdentStart() const {
        const char c = Peek();
        if (c == '-')
            return IsIdentStart(Peek(1)) || Peek(1) == '-';
        return IsIdentStart(c);
    }

    std::string_view ReadIdent() {
        const std::size_t start = pos_;
        while (!AtEnd() && IsIdentChar(text_[pos_]))
            ++pos_;
        return text_.substr(start, pos_ - start);
    }

    bool AtNumberStart() const {
        std::size_t p = pos_;
        if (p < text_.size() && (text_[p] == '+' || text_[p] == '-'))
            ++p;
        if (p < text_.size() && IsDigit(text_[p]))
            return true;
        return p + 1 < text_.size() && text_[p] == '.' && IsDigit(text_[p + 1]);
    }

    // A CSS number, then '%', an angle unit or nothing.
    bool ReadNumeric(Value& value) {
        const std::size_t start = pos_;
        std::size_t digits = pos_;
        if (text_[pos_] == '+') {
            ++pos_;
            digits = pos_;
        } else if (text_[pos_] == '-') {
            ++pos_;
        }
        while (!AtEnd() && IsDigit(text_[pos_]))
            ++pos_;
        if (Peek() == '.' && IsDigit(Peek(1))) {
            pos_ += 2;
            while (!AtEnd() && IsDigit(text_[pos_]))
                ++pos_;
        }
        bool tinyExponent = false;
        if (Peek() == 'e' || Peek() == 'E') {
            const std::size_t sign = (Peek(1) == '+' || Peek(1) == '-') ? 1 : 0;
            if (IsDigit(Peek(1 + sign))) {
                tinyExponent = Peek(1) == '-';
                pos_ += 1 + sign;
                while (!AtEnd() && IsDigit(text_[pos_]))
                    ++pos_;
            }
        }
        double number = 0;
        if (ShortDecimal(text_.substr(digits, pos_ - digits), number)) {
        } else if (const auto [end, error] =
                       std::from_chars(text_.data() + digits, text_.data() + pos_, number);
                   error == std::errc::result_out_of_range) {
            number = tinyExponent ? 0.0 : (text_[start] == '-' ? -1e300 : 1e300);
        } else if (error != std::errc() || end != text_.data() + pos_) {
            return Fail(start, "Ungültige Zahl " + Quote(text_.substr(start, pos_ - start)));
        }
        // Far beyond any colour, and small enough that no arithmetic overflows.
        value.number = std::clamp(number, -1e6, 1e6);
        value.kind = Kind::kNumber;
        if (Peek() == '%') {
            ++pos_;
            value.kind = Kind::kPercent;
        } else if (AtIdentStart()) {
            const std::size_t unitStart = pos_;
            const std::string_view unit = ReadIdent();
            value.kind = Kind::kAngle;
            if (EqualsLower(unit, "deg")) {
            } else if (EqualsLower(unit, "grad")) {
                value.number *= 0.9;
            } else if (EqualsLower(unit, "rad")) {
                value.number *= 180 / kPi;
            } else if (EqualsLower(unit, "turn")) {
                value.number *= 360;
            } else {
                return Fail(unitStart, "Unbekannte Einheit " + Quote(unit));
            }
        }
        value.position = start;
        value.length = pos_ - start;
        return true;
    }

    // A function name inside a colour function: only calc() and its kind would be valid CSS.
    bool FailInnerFunction(std::size_t start, std::string_view name) {
        if (OneOf(name, kUnsupportedFunctions))
            return Fail(start, Quote(std::string(name) + "()") + " wird nicht unterstützt");
        return Fail(start,
                    "Die Funktion " + Quote(std::string(name) + "()") + " ist hier nicht erlaubt");
    }

    // One component: a number, percentage, angle or 'none'.
    bool ReadComponent(Value& value, const char* expected) {
        SkipSpace();
        const std::size_t start = pos_;
        if (AtEnd())
            return Fail(start, "Schließende Klammer fehlt");
        if (AtNumberStart())
            return ReadNumeric(value);
        if (AtIdentStart()) {
            const std::string_view word = ReadIdent();
            if (Peek() == '(')
                return FailInnerFunction(start, word);
            if (!EqualsLower(word, "none"))
                return Fail(start,
                            "Unerwartetes Wort " + Quote(word) + ", erwartet wird " + expected);
            value = {Kind::kNone, 0, start, word.size()};
            return true;
        }
        if (Peek() == ')' || Peek() == '/' || Peek() == ',')
            return Fail(start, "Zu wenige Werte");
        return FailCharacter(start);
    }

    // Whether a component is of the kinds `allowed`.
    bool CheckKind(const Value& value, unsigned allowed, const char* expected) {
        const unsigned kind = value.kind == Kind::kNumber    ? kAllowNumber
                              : value.kind == Kind::kPercent ? kAllowPercent
                              : value.kind == Kind::kAngle   ? kAllowAngle
                                                             : kAllowNone;
        if (allowed & kind)
            return true;
        const std::string_view text = text_.substr(value.position, value.length);
        if (value.kind == Kind::kNone)
            return Fail(value.position, Quote(text) + " ist nur ohne Kommas erlaubt");
        return Fail(value.position,
                    "Ungültiger Wert " + Quote(text) + ", erwartet wird " + expected);
    }

    bool ReadValue(Value& value, unsigned allowed, const char* expected) {
        return ReadComponent(value, expected) && CheckKind(value, allowed, expected);
    }

    struct Arguments {
        Value values[3];
        Value alpha;
        bool hasAlpha = false;
        bool legacy = false;
    };

    // The three components and the alpha of a colour function, after its '(' up to its ')'.
    // `allowLegacy`: the comma form of rgb() and hsl(), whose allowed kinds are `legacyKinds`.
    bool ReadArguments(Arguments& args, const unsigned (&kinds)[3], const char* const (&what)[3],
                       bool allowLegacy, const unsigned (&legacyKinds)[3]) {
        SkipSpace();
        if (AtIdentStart()) {
            const std::size_t save = pos_;
            const std::string_view word = ReadIdent();
            if (EqualsLower(word, "from"))
                return Fail(save, "Relative Farbangaben („from …“) werden nicht unterstützt");
            pos_ = save;
        }
        // Whether a comma follows the first component decides the form.
        if (!ReadComponent(args.values[0], what[0]))
            return false;
        SkipSpace();
        args.legacy = Peek() == ',';
        if (args.legacy && !allowLegacy)
            return Fail(pos_, "Kommas sind in dieser Farbfunktion nicht erlaubt");
        const unsigned(&allowed)[3] = args.legacy ? legacyKinds : kinds;
        if (!CheckKind(args.values[0], allowed[0], what[0]))
            return false;
        for (int i = 1; i < 3; ++i) {
            SkipSpace();
            if (args.legacy) {
                if (Peek() == ')')
                    return Fail(pos_, "Zu wenige Werte");
                if (Peek() != ',')
                    return Fail(pos_,
                                "Komma erwartet: entweder stehen Kommas zwischen allen Werten "
                                "oder zwischen keinem");
                ++pos_;
            } else if (Peek() == ',') {
                return Fail(pos_,
                            "Kommas stehen entweder zwischen allen Werten oder zwischen keinem");
            }
            if (!ReadValue(args.values[i], allowed[i], what[i]))
                return false;
        }
        SkipSpace();
        const char separator = args.legacy ? ',' : '/';
        if (Peek() == separator) {
            ++pos_;
            args.hasAlpha = true;
            if (!ReadValue(args.alpha,
                           kAllowNumber | kAllowPercent | (args.legacy ? 0 : kAllowNone),
                           "eine Deckkraft (Zahl oder Prozentwert)"))
                return false;
            SkipSpace();
        }
        if (AtEnd())
            return Fail(pos_, "Schließende Klammer fehlt");
        if (Peek() == ')') {
            ++pos_;
            return true;
        }
        if (Peek() == ',' && !args.legacy)
            return Fail(pos_, "Kommas stehen entweder zwischen allen Werten oder zwischen keinem");
        if (AtNumberStart() || AtIdentStart() || Peek() == ',' || Peek() == '/')
            return Fail(pos_, "Zu viele Werte");
        return FailCharacter(pos_);
    }

    static double Alpha(const Arguments& args) {
        if (!args.hasAlpha)
            return 1.0;
        const Value& a = args.alpha;
        const double v = a.kind == Kind::kPercent ? a.number / 100 : a.number;
        return std::clamp(v, 0.0, 1.0);  // 'none' is 0
    }

    // A component with 100% = `full`; 'none' is 0.
    static double Scaled(const Value& v, double full) {
        return v.kind == Kind::kPercent ? v.number / 100 * full : v.number;
    }

    bool Finish(Resolved resolved, double alpha) {
        result_.ok = true;
        result_.color = resolved.color;
        result_.gamutMapped = resolved.mapped;
        result_.alpha = alpha;
        return true;
    }

    bool ReadColor() {
        const std::size_t start = pos_;
        if (Peek() == '#')
            return ReadHash();
        if (AtNumberStart())
            return Fail(start, "Eine Zahl allein ist kein Farbwert");
        if (!AtIdentStart())
            return FailCharacter(start);
        const std::string_view name = ReadIdent();
        if (Peek() == '(') {
            ++pos_;
            return ReadFunction(start, name);
        }
        return ReadKeyword(start, name);
    }

    bool ReadHash() {
        const std::size_t start = pos_++;
        const std::string_view digits = ReadIdent();
        const std::string_view all = text_.substr(start, pos_ - start);
        for (std::size_t i = 0; i < digits.size(); ++i) {
            if (HexDigit(digits[i]) < 0)
                return Fail(start + 1 + i, Quote(all) + " ist kein Hex-Farbwert: " +
                                               Quote(CharacterAt(start + 1 + i)) +
                                               " ist keine Hexadezimalziffer");
        }
        const std::size_t n = digits.size();
        if (n != 3 && n != 4 && n != 6 && n != 8)
            return Fail(start, Quote(all) +
                                   " ist kein Hex-Farbwert: erwartet werden 3, 4, 6 oder 8 "
                                   "Hexadezimalziffern");
        int channel[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i < (n <= 4 ? n : n / 2); ++i) {
            channel[i] = n <= 4 ? HexDigit(digits[i]) * 17
                                : HexDigit(digits[2 * i]) * 16 + HexDigit(digits[2 * i + 1]);
        }
        return Finish(
            {RGB(static_cast<std::uint8_t>(channel[0]), static_cast<std::uint8_t>(channel[1]),
                 static_cast<std::uint8_t>(channel[2])),
             false},
            channel[3] / 255.0);
    }

    bool ReadKeyword(std::size_t start, std::string_view name) {
        if (EqualsLower(name, "transparent"))
            return Finish({0, false}, 0.0);
        if (EqualsLower(name, "currentcolor"))
            return Fail(start, "„currentColor“ ist keine feste Farbe und wird nicht unterstützt");
        if (OneOf(name, kSystemColors))
            return Fail(start, "Die Systemfarbe " + Quote(name) + " wird nicht unterstützt");
        char lower[24];
        if (name.size() <= sizeof lower) {
            for (std::size_t i = 0; i < name.size(); ++i)
                lower[i] = Lower(name[i]);
            const std::string_view key(lower, name.size());
            const auto* found = std::lower_bound(
                std::begin(kNamedColors), std::end(kNamedColors), key,
                [](const NamedColor& entry, std::string_view k) { return entry.name < k; });
            if (found != std::end(kNamedColors) && found->name == key) {
                return Finish({RGB(static_cast<std::uint8_t>(found->rgb >> 16),
                                   static_cast<std::uint8_t>(found->rgb >> 8),
                                   static_cast<std::uint8_t>(found->rgb)),
                               false},
                              1.0);
            }
        }
        return Fail(start, "Unbekannter Farbname " + Quote(name));
    }

    bool ReadFunction(std::size_t start, std::string_view name) {
        constexpr unsigned N = kAllowNumber, P = kAllowPercent, A = kAllowAngle, X = kAllowNone;
        constexpr const char* kNumPct = "eine Zahl oder ein Prozentwert";
        constexpr const char* kHue = "ein Farbton (Zahl oder Winkel)";
        constexpr const char* kPct = "ein Prozentwert";
        Arguments args;
        if (EqualsLower(name, "rgb") || EqualsLower(name, "rgba")) {
            if (!ReadArguments(args, {N | P | X, N | P | X, N | P | X}, {kNumPct, kNumPct, kNumPct},
                               true, {N | P, N | P, N | P}))
                return false;
            if (args.legacy) {
                for (const Value& v : args.values) {
                    if (v.kind != args.values[0].kind)
                        return Fail(v.position,
                                    "Mit Kommas sind entweder alle drei Werte Zahlen "
                                    "oder alle drei Prozentwerte");
                }
            }
            Vec3 rgb;
            for (int i = 0; i < 3; ++i)
                rgb[i] = Scaled(args.values[i], 255) / 255;
            return Finish({Color8(Clip(rgb)), false}, Alpha(args));
        }
        if (EqualsLower(name, "hsl") || EqualsLower(name, "hsla")) {
            if (!ReadArguments(args, {N | A | X, N | P | X, N | P | X}, {kHue, kPct, kPct}, true,
                               {N | A, P, P}))
                return false;
            return Finish(
                {HslColor(args.values[0].number, args.values[1].number, args.values[2].number),
                 false},
                Alpha(args));
        }
        if (EqualsLower(name, "hwb")) {
            if (!ReadArguments(args, {N | A | X, N | P | X, N | P | X}, {kHue, kPct, kPct}, false,
                               {0, 0, 0}))
                return false;
            return Finish(
                {HwbColor(args.values[0].number, args.values[1].number, args.values[2].number),
                 false},
                Alpha(args));
        }
        const bool lab = EqualsLower(name, "lab"), lch = EqualsLower(name, "lch");
        const bool oklab = EqualsLower(name, "oklab"), oklch = EqualsLower(name, "oklch");
        if (lab || oklab) {
            if (!ReadArguments(args, {N | P | X, N | P | X, N | P | X}, {kNumPct, kNumPct, kNumPct},
                               false, {0, 0, 0}))
                return false;
            const double full = lab ? 100 : 1;
            const double l = std::clamp(Scaled(args.values[0], full), 0.0, full);
            const double a = Scaled(args.values[1], lab ? 125 : 0.4);
            const double b = Scaled(args.values[2], lab ? 125 : 0.4);
            const Resolved resolved =
                lab ? FromXyzD65(Mul(kD50ToD65, XyzD50FromLab(l, a, b))) : FromOklab({l, a, b});
            return Finish(resolved, Alpha(args));
        }
        if (lch || oklch) {
            if (!ReadArguments(args, {N | P | X, N | P | X, N | A | X}, {kNumPct, kNumPct, kHue},
                               false, {0, 0, 0}))
                return false;
            const double full = lch ? 100 : 1;
            const double l = std::clamp(Scaled(args.values[0], full), 0.0, full);
            const double c = std::max(Scaled(args.values[1], lch ? 150 : 0.4), 0.0);
            const double h = args.values[2].number;
            if (oklch)
                return Finish(OklchColor(l, c, h), Alpha(args));
            const CosSin t = CosSinDegrees(h);
            return Finish(FromXyzD65(Mul(kD50ToD65, XyzD50FromLab(l, c * t.cos, c * t.sin))),
                          Alpha(args));
        }
        if (EqualsLower(name, "color"))
            return ReadColorFunction();
        if (OneOf(name, kUnsupportedFunctions))
            return Fail(start, Quote(std::string(name) + "()") + " wird nicht unterstützt");
        return Fail(start, "Unbekannte Farbfunktion " + Quote(std::string(name) + "()"));
    }

    // color(space c1 c2 c3 [/ alpha]).
    bool ReadColorFunction() {
        SkipSpace();
        const std::size_t start = pos_;
        if (AtEnd())
            return Fail(start, "Schließende Klammer fehlt");
        if (!AtIdentStart())
            return Fail(start, "Farbraum erwartet (etwa srgb, display-p3, xyz)");
        const std::string_view space = ReadIdent();
        if (EqualsLower(space, "from"))
            return Fail(start, "Relative Farbangaben („from …“) werden nicht unterstützt");
        enum Space { kSrgb, kSrgbLinear, kP3, kA98, kProPhoto, kRec2020, kXyzD50, kXyzD65 };
        constexpr std::pair<std::string_view, Space> kSpaces[] = {
            {"srgb", kSrgb},   {"srgb-linear", kSrgbLinear}, {"display-p3", kP3},
            {"a98-rgb", kA98}, {"prophoto-rgb", kProPhoto},  {"rec2020", kRec2020},
            {"xyz", kXyzD65},  {"xyz-d50", kXyzD50},         {"xyz-d65", kXyzD65}};
        const auto* found =
            std::find_if(std::begin(kSpaces), std::end(kSpaces),
                         [&](const auto& e) { return EqualsLower(space, e.first); });
        if (found == std::end(kSpaces))
            return Fail(start, "Unbekannter Farbraum " + Quote(space));
        constexpr unsigned NPX = kAllowNumber | kAllowPercent | kAllowNone;
        constexpr const char* kNumPct = "eine Zahl oder ein Prozentwert";
        Arguments args;
        if (!ReadArguments(args, {NPX, NPX, NPX}, {kNumPct, kNumPct, kNumPct}, false, {0, 0, 0}))
            return false;
        Vec3 c;
        for (int i = 0; i < 3; ++i)
            c[i] = Scaled(args.values[i], 1);
        Resolved resolved;
        switch (found->second) {
            case kSrgb:
                resolved = FromSrgb(c);
                break;
            case kSrgbLinear:
                resolved = FromLinSrgb(c);
                break;
            case kP3:
                resolved = FromXyzD65(Mul(kLinP3ToXyz, Apply(SrgbDecode, c)));
                break;
            case kA98:
                resolved = FromXyzD65(Mul(kLinA98ToXyz, Apply(A98Decode, c)));
                break;
            case kProPhoto:
                resolved =
                    FromXyzD65(Mul(kD50ToD65, Mul(kLinProPhotoToXyzD50, Apply(ProPhotoDecode, c))));
                break;
            case kRec2020:
                resolved = FromXyzD65(Mul(kLinRec2020ToXyz, Apply(Rec2020Decode, c)));
                break;
            case kXyzD50:
                resolved = FromXyzD65(Mul(kD50ToD65, c));
                break;
            case kXyzD65:
                resolved = FromXyzD65(c);
                break;
        }
        return Finish(resolved, Alpha(args));
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    ReadResult result_;
};

// ---------------------------------------------------------------------------------------------
// The writer: the notation's numbers with d decimals, for the smallest d whose numbers, read
// back exactly as the reader reads them, give the colour again.

constexpr int kMaxDecimals = 12;
constexpr double kPowersOfTen[kMaxDecimals + 1] = {1,   1e1, 1e2, 1e3,  1e4,  1e5, 1e6,
                                                   1e7, 1e8, 1e9, 1e10, 1e11, 1e12};

// Three numbers of a notation, each as an integer count of 10^-decimals. The reader takes
// "n / 10^d" written in decimals as the double nearest to it, which is what dividing the two
// exact doubles gives: so `Value` is what the reader will read, without text in between.
struct Digits {
    std::uint64_t scaled[3];
    int decimals;
    double Value(int i) const {
        const auto whole = static_cast<double>(static_cast<std::int64_t>(scaled[i]));
        return decimals == 0 ? whole : whole / kPowersOfTen[decimals];
    }
};

// The text goes through a pointer, not `Text::size`: a char stored may alias the size, which
// the compiler would reload and store again for every character.
char* Put(char* p, std::string_view part) {
    std::memcpy(p, part.data(), part.size());
    return p + part.size();
}

// A count of 10^-decimals as a decimal, one character at a time: "0.532" for 532 with three.
char* PutDigits(char* p, std::uint64_t scaled, int decimals) {
    char reversed[24];
    int n = 0;
    do {
        reversed[n++] = static_cast<char>('0' + scaled % 10);
        scaled /= 10;
    } while (scaled > 0 || n <= decimals);
    for (int i = n - 1; i >= 0; --i) {
        *p++ = reversed[i];
        if (i == decimals && decimals > 0)
            *p++ = '.';
    }
    return p;
}

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// 0..999 without a loop or a branch (one the number would decide at random): the three digits
// in a word, shifted past the leading zeros and stored at once, so nothing is read back from
// memory. The bytes after the digits are overwritten by what the caller writes next.
char* PutWhole(char* p, unsigned v) {
    if constexpr (!kLittleEndian)
        return PutDigits(p, v, 0);
    const unsigned length = 1 + static_cast<unsigned>(v >= 10) + static_cast<unsigned>(v >= 100);
    unsigned word = ('0' + v / 100) | ('0' + v / 10 % 10) << 8 | ('0' + v % 10) << 16;
    word >>= 8 * (3 - length);
    std::memcpy(p, &word, sizeof word);
    return p + length;
}

// A count of 10^-decimals as a decimal: "0.532" for 532 with three. Every number written has
// at most three whole digits (hues below 360, percentages to 100, bytes, lightness and chroma
// below 10), and fits 32 bits with up to 6 decimals, whose divisions by ten are cheaper. Up to
// eight decimals are gathered in a word and stored at once, like the whole part; the text has
// room for the bytes beyond (at most 57 characters of its 64). Anything else goes digit by digit.
char* PutFixed(char* p, std::uint64_t scaled, int decimals) {
    if (!kLittleEndian || decimals > 8 || scaled > 0xFFFFFFFFu)
        return PutDigits(p, scaled, decimals);
    auto small = static_cast<std::uint32_t>(scaled);
    if (small / 1000 >= static_cast<std::uint32_t>(kPowersOfTen[decimals]))
        return PutDigits(p, scaled, decimals);
    std::uint64_t fraction = 0;  // the first decimal in the lowest byte
    for (int i = 0; i < decimals; ++i) {
        fraction = fraction << 8 | ('0' + small % 10);
        small /= 10;
    }
    p = PutWhole(p, small);
    if (decimals == 0)
        return p;
    *p = '.';
    std::memcpy(p + 1, &fraction, sizeof fraction);
    return p + 1 + decimals;
}

// sRGB channel bytes to linear light, computed once.
const std::array<double, 256>& LinearTable() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[i] = SrgbDecode(i / 255.0);
        return t;
    }();
    return table;
}

// The cube root of a cone response of an sRGB colour (0 or 1e-4..1.1): a first guess from the
// exponent bits (within 3.3 %), then three Halley steps (the error cubed each, to an ulp).
// A third of the time of std::cbrt; only the writer's exact numbers come from it, and every
// candidate is still checked as the reader reads it.
double CubeRoot(double x) {
    if (!(x > 0))
        return 0;
    double y = std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) / 3 + 0x2A9F7893782DA1CEu);
    for (int i = 0; i < 3; ++i) {
        const double y3 = y * y * y;
        y *= (y3 + 2 * x) / (2 * y3 + x);
    }
    return y;
}

// Whether oklch() numbers read back as the colour without gamut mapping: each linear channel
// within the steps of its byte. `lightness` and `chroma` are as the reader clamps them.
bool OklchReadsBack(const std::array<double, 257>& steps, double lightness, double chroma,
                    double hue, TColor color) {
    // Without chroma the hue does not count: a and b are zero whatever it is (no trigonometry).
    const Vec3 lin = LinSrgbFromOklab(chroma == 0 ? Vec3{lightness, 0, 0}
                                                  : OklabFromOklch(lightness, chroma, hue));
    const int bytes[3] = {GetRValue(color), GetGValue(color), GetBValue(color)};
    for (int i = 0; i < 3; ++i) {
        const int c = bytes[i];
        if (!(lin[i] >= steps[c] && (c == 255 ? lin[i] <= steps[256] : lin[i] < steps[c + 1])))
            return false;
    }
    return true;
}

// rgb() of the colour into `out` (empty); gives its number of decimals, always 0. An 8-bit
// channel n is read as n / 255 and rounded back from n / 255 * 255, within an ulp of n: whole
// numbers always read back, so nothing is checked.
int WriteRgb(TColor color, Text& out) {
    char* p = Put(out.chars.data(), "rgb(");
    p = PutWhole(p, GetRValue(color));
    *p++ = ' ';
    p = PutWhole(p, GetGValue(color));
    *p++ = ' ';
    p = PutWhole(p, GetBValue(color));
    *p++ = ')';
    out.size = static_cast<std::size_t>(p - out.chars.data());
    return 0;
}

// Writes the notation into `out` (empty) and gives the number of decimals: the fewest that
// read back, or `fixed` when it is 0 or more, read back or not.
int WriteColor(TColor color, Notation notation, Text& out, int fixed = -1) {
    color &= 0xFFFFFF;
    const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    char* p = out.chars.data();
    if (notation == Notation::kRgb && fixed <= 0)
        return WriteRgb(color, out);
    // The exact numbers: hue first for hsl() and hwb(), last for oklch().
    double numbers[3];
    int hueIndex = 0;
    if (notation == Notation::kRgb) {
        numbers[0] = r, numbers[1] = g, numbers[2] = b;
        hueIndex = -1;
    } else if (notation == Notation::kOklch) {
        const auto& lin = LinearTable();
        const Vec3 lms = Mul(kLinSrgbToLms, Vec3{lin[r], lin[g], lin[b]});
        const Vec3 lab =
            Mul(kLmsToOklab, Vec3{CubeRoot(lms[0]), CubeRoot(lms[1]), CubeRoot(lms[2])});
        double hue = std::atan2(lab[2], lab[1]) * (180 / kPi);
        if (hue < 0)
            hue += 360;
        numbers[0] = lab[0];
        numbers[1] = std::sqrt(lab[1] * lab[1] + lab[2] * lab[2]);
        numbers[2] = hue;
        hueIndex = 2;
    } else {
        // From the bytes, each number one division of two exact integers: the nearest double
        // to the exact fraction (a half stays a half), and no chain of divisions to wait for.
        const int max = std::max({r, g, b}), min = std::min({r, g, b}), d = max - min;
        // 60 times the hue, times d, chosen without branches (the channels would decide them
        // at random).
        const int fromRed = g - b + (g < b ? 6 * d : 0), fromGreen = b - r + 2 * d;
        const int fromBlue = r - g + 4 * d;
        const int sixths = 60 * (max == r ? fromRed : max == g ? fromGreen : fromBlue);
        numbers[0] = d > 0 ? static_cast<double>(sixths) / d : 0.0;
        if (notation == Notation::kHsl) {
            const int sum = max + min;  // the lightness, times 510
            numbers[1] = (d == 0 || sum == 0 || sum == 510)
                             ? 0
                             : static_cast<double>(100 * d) / std::min(sum, 510 - sum);
            numbers[2] = static_cast<double>(10 * sum) / 51;
        } else {
            numbers[1] = static_cast<double>(20 * min) / 51;
            numbers[2] = static_cast<double>(20 * (255 - max)) / 51;
        }
    }
    const auto& steps = LinearSteps();
    Digits digits{};
    for (int decimals = fixed < 0 ? 0 : std::min(fixed, kMaxDecimals);; ++decimals) {
        digits.decimals = decimals;
        const double scale = kPowersOfTen[decimals];
        for (int i = 0; i < 3; ++i)
            // Through a signed integer: a double converts to it in one instruction.
            digits.scaled[i] = static_cast<std::uint64_t>(
                static_cast<std::int64_t>(std::max(numbers[i], 0.0) * scale + 0.5));
        if (hueIndex >= 0) {
            // A hue that rounds to a full turn is written as 0, so is that of a written grey.
            const bool grey = notation == Notation::kOklch && digits.scaled[1] == 0;
            if (digits.scaled[hueIndex] >= static_cast<std::uint64_t>(360 * scale) || grey)
                digits.scaled[hueIndex] = 0;
        }
        if (fixed >= 0 || decimals == kMaxDecimals)
            break;
        const double v0 = digits.Value(0), v1 = digits.Value(1), v2 = digits.Value(2);
        // An oklch() text that reads back only through the gamut mapping would be reported as
        // mapped: it does not count. Its lightness is at most 1 here: 1.0 can round up to 1.
        const bool back = notation == Notation::kHsl ? HslColor(v0, v1, v2) == color
                          : notation == Notation::kHwb
                              ? HwbColor(v0, v1, v2) == color
                              : OklchReadsBack(steps, std::min(v0, 1.0), v1, v2, color);
        if (back)
            break;
    }
    const bool percent = notation == Notation::kHsl || notation == Notation::kHwb;
    p = Put(p, notation == Notation::kHsl   ? "hsl("
               : notation == Notation::kHwb ? "hwb("
               : notation == Notation::kRgb ? "rgb("
                                            : "oklch(");
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            *p++ = ' ';
        p = PutFixed(p, digits.scaled[i], digits.decimals);
        if (percent && i > 0)
            *p++ = '%';
    }
    *p++ = ')';
    out.size = static_cast<std::size_t>(p - out.chars.data());
    return digits.decimals;
}

}  // namespace

ReadResult Read(std::string_view text) {
    return Reader(text).Run();
}

Text WriteText(TColor color, Notation notation) {
    Text text;
    text.size = 0;
    // rgb() directly: it is short and needs no check.
    if (notation == Notation::kRgb)
        WriteRgb(color, text);
    else
        WriteColor(color, notation, text);
    return text;
}

Text WriteText(TColor color, Notation notation, int decimals) {
    Text text;
    text.size = 0;
    WriteColor(color, notation, text, std::max(decimals, 0));
    return text;
}

std::string Write(TColor color, Notation notation) {
    return std::string(WriteText(color, notation).view());
}

int WrittenDecimals(TColor color, Notation notation) {
    Text text;
    text.size = 0;
    return WriteColor(color, notation, text);
}

}  // namespace core::css
