/*
 * Paints each control part on a small canvas of its own and copies it to a fixed rectangle of one
 * large atlas. A part is built from shape functions, negative inside, and colour functions, both
 * taking pixel positions local to the part; Canvas::Fill samples the first for coverage and asks
 * the second for the colour. Later fills cover earlier ones, so each part is drawn from the back
 * forwards: frame, body, then any mark. The table in DrawGuiAtlas ties each drawing function to
 * its rectangle, and some functions use coordinates that fit only that size.
 */
#include "atlas_parts.h"

#include <cmath>

namespace {

using art::Canvas;
using art::Rgba;

// Right and bottom are exclusive, so {0, 54, 27, 81} is 27 by 27 pixels.
struct Region {
  int left, top, right, bottom;
};

const Rgba kFrame = {0.86f, 0.90f, 1.0f, 1.0f};
const Rgba kDark = {0.13f, 0.16f, 0.24f, 1.0f};
const Rgba kWhite = {1, 1, 1, 1};
const Rgba kFaceTop = {0.58f, 0.66f, 0.84f, 1.0f};
const Rgba kFaceBottom = {0.20f, 0.26f, 0.44f, 1.0f};

// A vertical gradient over a part of height h.
std::function<Rgba(float, float)> Gradient(Rgba top, Rgba bottom, float h) {
  // Captures by value, since the returned function outlives the arguments. With h = 40, y = 10
  // gives a quarter of the way from top to bottom; h must not be zero.
  return [=](float, float y) { return art::Mix(top, bottom, art::Clamp01(y / h)); };
}

// Distance to a rounded box given by its edges in the part's pixels.
std::function<float(float, float)> Box(float l, float t, float r, float b, float radius) {
  // RoundBox is centred on the origin and takes half sizes, so the point is shifted by the box's
  // centre and the edges are turned into half extents.
  return [=](float x, float y) {
    return art::RoundBox(x - (l + r) / 2, y - (t + b) / 2, (r - l) / 2, (b - t) / 2, radius);
  };
}

std::function<float(float, float)> Disc(float cx, float cy, float radius) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

// Projects the point on the segment and clamps to its ends. From (0, 0) to (10, 0), the point (13,
// 4) gives t = 1.3, clamped to 1, and a distance of 5. The two ends must differ, because the
// squared length is the divisor.
float SegmentDistance(float x, float y, float ax, float ay, float bx, float by) {
  float dx = bx - ax, dy = by - ay;
  float t = art::Clamp01(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy));
  return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

// A triangle with corners in any order; negative inside.
std::function<float(float, float)> Triangle(float ax, float ay, float bx, float by, float cx,
                                            float cy) {
  return [=](float x, float y) {
    // The sign of this cross product tells on which side of the line from p to q the point lies.
    auto side = [&](float px, float py, float qx, float qy) {
      return (qx - px) * (y - py) - (qy - py) * (x - px);
    };
    float s1 = side(ax, ay, bx, by), s2 = side(bx, by, cx, cy), s3 = side(cx, cy, ax, ay);
    // Inside, the three signs agree, positive for one winding and negative for the other; zero, on
    // an edge, counts as inside.
    bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
    // Only the sign is meaningful. That is enough for Fill, but the result cannot be widened or
    // shrunk like a true distance.
    return inside ? -1.0f : 1.0f;
  };
}

// A framed rounded panel: the frame colour, then the body inset by the frame width.
void Panel(Canvas& c, float inset, float radius, float frame, const Rgba& frameColour,
           const std::function<Rgba(float, float)>& body) {
  float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  c.Fill(Box(inset, inset, w - inset, h - inset, radius),
         [&](float, float) { return frameColour; });
  // The radius shrinks with the inset to keep the band even round the corners: with inset 2,
  // radius 12 and frame 2, the body starts at 4 with radius 10. The floor of 0.5 keeps it positive
  // when the frame is as thick as the radius.
  c.Fill(Box(inset + frame, inset + frame, w - inset - frame, h - inset - frame,
             std::fmax(radius - frame, 0.5f)),
         body);
}

// Pixels are copied, not blended, so regions must not overlap, and they must lie within the atlas
// because At does no range check.
void Place(Canvas& atlas, const Region& region, void (*draw)(Canvas&)) {
  Canvas part(region.right - region.left, region.bottom - region.top);
  draw(part);
  for (int y = 0; y < part.Height(); ++y)
    for (int x = 0; x < part.Width(); ++x) atlas.At(region.left + x, region.top + y) = part.At(x, y);
}

void ButtonFace(Canvas& c) {
  Panel(c, 2, 12, 2, kFrame, Gradient(kFaceTop, kFaceBottom, static_cast<float>(c.Height())));
}

// White: the fill layer's colours tint it (bright on mouse over, dark when pressed).
void ButtonFill(Canvas& c) { Panel(c, 2, 12, 2, kWhite, [](float, float) { return kWhite; }); }

void CheckBox(Canvas& c) { Panel(c, 3, 5, 2, kFrame, [](float, float) { return kDark; }); }

void CheckMark(Canvas& c) {
  c.Fill([](float x, float y) {
    float d = std::fmin(SegmentDistance(x, y, 7.5f, 14, 11.5f, 19),
                        SegmentDistance(x, y, 11.5f, 19, 20, 8));
    return d - 2.2f;
  }, [](float, float) { return kWhite; });
}

// The part is 27 pixels square, so 13.5 is its centre; radii 11 and 9 leave a ring 2 pixels wide.
// RadioMark uses the same centre so that it sits in the middle of the ring.
void RadioBox(Canvas& c) {
  c.Fill(Disc(13.5f, 13.5f, 11), [](float, float) { return kFrame; });
  c.Fill(Disc(13.5f, 13.5f, 9), [](float, float) { return kDark; });
}

void RadioMark(Canvas& c) { c.Fill(Disc(13.5f, 13.5f, 5), [](float, float) { return kWhite; }); }

// The field that the combo box and the edit box's nine pieces share; its frame lies in the
// edit box's border pieces (6 to 8 pixels wide).
void ComboField(Canvas& c) {
  // The two boxes differ by 3 pixels on each side, which is the frame's width.
  c.Fill(Box(1, 1, 239, 40, 6), [](float, float) { return kFrame; });
  c.Fill(Box(4, 4, 236, 37, 3),
         Gradient({0.50f, 0.56f, 0.70f, 1}, {0.30f, 0.35f, 0.50f, 1}, 40));
}

void ComboButton(Canvas& c) {
  Panel(c, 2, 8, 2, kFrame, Gradient(kFaceTop, kFaceBottom, static_cast<float>(c.Height())));
  // The part is 53 pixels wide, so the downward tip at 26.5 is centred.
  c.Fill(Triangle(16, 19, 37, 19, 26.5f, 31), [](float, float) { return kWhite; });
}

void DropDownList(Canvas& c) {
  Panel(c, 0, 4, 2, {0.45f, 0.52f, 0.68f, 1}, [](float, float) {
    return Rgba{0.94f, 0.95f, 0.98f, 1};
  });
}

void Selection(Canvas& c) {
  // One row at the top and one at the bottom stay transparent.
  c.Fill(Box(0, 1, static_cast<float>(c.Width()), static_cast<float>(c.Height()) - 1, 3),
         Gradient({0.30f, 0.50f, 0.90f, 1}, {0.12f, 0.28f, 0.66f, 1},
                  static_cast<float>(c.Height())));
}

void SliderTrack(Canvas& c) {
  // The part is 41 pixels high, so the middle is 20.5, the same height as the centre of the slider
  // button.
  float mid = c.Height() / 2.0f;
  c.Fill(Box(4, mid - 5, c.Width() - 4.0f, mid + 5, 5), [](float, float) { return kFrame; });
  c.Fill(Box(6, mid - 3, c.Width() - 6.0f, mid + 3, 3), [](float, float) { return kDark; });
}

void SliderButton(Canvas& c) {
  c.Fill(Disc(20.5f, 20.5f, 15), [](float, float) { return kFrame; });
  c.Fill(Disc(20.5f, 20.5f, 13), Gradient(kFaceTop, kFaceBottom, 41));
}

// Stretched vertically, so it is the same on every row.
void ScrollTrack(Canvas& c) {
  // A band from x = 3 to 19 in a part 22 pixels wide; y is ignored.
  c.Fill([](float x, float) { return std::fabs(x - 11) - 8; },
         [](float x, float) {
           // Runs from 0 on the centre line to 1 at the sides, so the track darkens outwards; x =
           // 15 gives 0.5.
           float edge = std::fabs(x - 11) / 8;
           return art::Mix(Rgba{0.78f, 0.81f, 0.88f, 1}, Rgba{0.55f, 0.60f, 0.70f, 1}, edge);
         });
}

void ArrowButton(Canvas& c, bool up) {
  Panel(c, 1, 4, 1.5f, kFrame, Gradient(kFaceTop, kFaceBottom, static_cast<float>(c.Height())));
  // The arrow parts are 20 and 21 pixels high, so the triangle is placed from the middle: up has
  // its tip at 6 and base at 13, down its base at 7.5 and tip at 14.5.
  float mid = c.Height() / 2.0f;
  if (up) {
    c.Fill(Triangle(6, mid + 3, 16, mid + 3, 11, mid - 4), [](float, float) { return kWhite; });
  } else {
    c.Fill(Triangle(6, mid - 3, 16, mid - 3, 11, mid + 4), [](float, float) { return kWhite; });
  }
}

void UpArrow(Canvas& c) { ArrowButton(c, true); }
void DownArrow(Canvas& c) { ArrowButton(c, false); }

void Thumb(Canvas& c) {
  Panel(c, 1, 5, 1.5f, kFrame,
        [](float x, float) { return art::Mix(kFaceTop, kFaceBottom, art::Clamp01(x / 20)); });
  for (float y : {17.0f, 21.0f, 25.0f}) {
    c.Fill(Box(6, y, 14, y + 1.5f, 0.5f), [](float, float) { return kFrame; });
  }
}

}  // namespace

art::Canvas DrawGuiAtlas() {
  // A new canvas is fully transparent, so the gaps between the parts keep alpha 0.
  Canvas atlas(kGuiAtlasSize, kGuiAtlasSize);
  struct Part {
    Region region;
    void (*draw)(Canvas&);
  } parts[] = {
      {{0, 0, 136, 54}, ButtonFace},      {{136, 0, 272, 54}, ButtonFill},
      {{0, 54, 27, 81}, CheckBox},        {{27, 54, 54, 81}, CheckMark},
      {{54, 54, 81, 81}, RadioBox},       {{81, 54, 108, 81}, RadioMark},
      {{7, 81, 247, 123}, ComboField},    {{272, 0, 325, 49}, ComboButton},
      {{7, 123, 241, 265}, DropDownList}, {{7, 266, 241, 289}, Selection},
      {{1, 290, 280, 331}, SliderTrack},  {{248, 55, 289, 96}, SliderButton},
      {{243, 144, 265, 155}, ScrollTrack}, {{243, 124, 265, 144}, UpArrow},
      {{243, 155, 265, 176}, DownArrow},  {{266, 123, 286, 167}, Thumb},
  };
  for (const Part& part : parts) Place(atlas, part.region, part.draw);
  return atlas;
}
