#include "eq/band_response.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace eq {
namespace {

constexpr int HalfSteps = GridSteps / 2;  // the prototype's centre, where omega = pi/2

// Numerator or denominator of a section, stored in single precision.
struct Triple {
  float x0 = 1, x1 = 0, x2 = 0;
};

struct Section {
  Triple b, a;
};

// How the prototype's points are spread over the normalised axis.
enum class Stretch { None, Shelf, Pass };

struct DesignTrig {
  double c, s;
};

DesignTrig Trig() {
  const double w0 = static_cast<double>(DesignOmega);
  return {std::cos(w0), std::sin(w0)};  // c is about -4.4e-8, not 0
}

// The normalised evaluation position d(j) of prototype point j (omega = d * pi / 512).
double StretchedOmega(int j, Stretch stretch) {
  if (stretch == Stretch::None) return j;
  const int threshold = stretch == Stretch::Shelf ? 120 : 140;
  const double factor = static_cast<double>(HalfSteps) / (HalfSteps - threshold);
  if (j <= HalfSteps) {
    // Shelves reach the threshold at 120 itself, pass sections only after 140,
    // so a high-pass section is never evaluated at omega = 0.
    const bool reached = stretch == Stretch::Shelf ? j >= threshold : j > threshold;
    return reached ? (j - threshold) * factor : 1.0;
  }
  return j <= GridSteps - threshold ? (j - HalfSteps) * factor + HalfSteps : GridSteps - 1.0;
}

// t(j) = (2 sin(omega / 2))^2 at every prototype point of a stretch: the same
// for every band, so it is computed once per stretch instead of per redraw.
const std::array<double, GridPoints>& SquaredChords(Stretch stretch) {
  static const auto tables = [] {
    std::array<std::array<double, GridPoints>, 3> t{};
    for (Stretch s : {Stretch::None, Stretch::Shelf, Stretch::Pass})
      for (int j = 0; j <= GridSteps; ++j) {
        const double omega = StretchedOmega(j, s) * std::numbers::pi / GridSteps;
        const double sine = 2.0 * std::sin(omega / 2.0);
        t[static_cast<int>(s)][j] = sine * sine;
      }
    return t;
  }();
  return tables[static_cast<int>(stretch)];
}

// The squared magnitude in dB of a section at every prototype point, slid so
// that point 256 lands on the band's grid point.
void Render(ResponseCurve& curve, const Section& section, Stretch stretch, bool zeroGuard, long long fc) {
  const auto sums = [](const Triple& x) {
    const float sigma = static_cast<float>(std::pow(double{x.x0} + x.x1 + x.x2, 2));
    const float pi = static_cast<float>(double{x.x1} * (double{x.x0} + x.x2) + 4.0 * x.x0 * x.x2);
    return std::pair<float, float>{sigma, pi};
  };
  const auto [sigmaB, piB] = sums(section.b);
  const auto [sigmaA, piA] = sums(section.a);
  const double b02 = double{section.b.x0} * section.b.x2;
  const double a02 = double{section.a.x0} * section.a.x2;

  const auto& chords = SquaredChords(stretch);
  // A section whose numerator equals its denominator (a band at 0 dB) is flat:
  // log(p) - log(p) is exactly 0 at every point.
  const bool flat = section.b.x0 == section.a.x0 && section.b.x1 == section.a.x1 && section.b.x2 == section.a.x2;
  std::array<float, GridPoints> r{};
  for (int j = 0; j <= GridSteps && !flat; ++j) {
    const double t = chords[static_cast<std::size_t>(j)];
    const double pb = t * (t * b02 - piB) + sigmaB;
    const double pa = t * (t * a02 - piA) + sigmaA;
    if (zeroGuard && (pb == 0.0 || pa == 0.0)) {
      // A low-pass numerator vanishes at omega = pi: hold the previous point.
      r[j] = j > 0 ? r[j - 1] : 0.0f;
      continue;
    }
    // One logarithm of the ratio: the two logarithms of numerator and
    // denominator were most of a band's cost.
    r[j] = static_cast<float>(10.0 * std::log10(pb / pa));
  }

  const long long g = BandGridPoint(fc);
  for (long long k = 0; k <= GridSteps; ++k) {
    const long long m = k - g + HalfSteps;
    curve[static_cast<std::size_t>(k)] = m < 0 ? r[0] : m >= GridSteps ? r[GridSteps - 1] : r[static_cast<std::size_t>(m)];
  }
}

double PassQ(SectionKind kind, float q, int n, int k) {
  switch (kind) {
    case SectionKind::BesselQ: return 1.0 / std::sqrt(3.0);
    case SectionKind::ButterworthQ: return 1.0 / std::sqrt(2.0);
    case SectionKind::HalfQ: return 0.5;
    case SectionKind::UserQ: return std::min(double{q}, 4.0) + 0.001;
    case SectionKind::ButterworthStage:
      return n > 0 ? 1.0 / (2.0 * std::sin((k + 0.5) * std::numbers::pi / n)) : 1.0 / std::sqrt(2.0);
    case SectionKind::Flat:
    case SectionKind::FirstOrder: break;
  }
  return 1.0;
}

Triple Store(double x0, double x1, double x2) {
  return {static_cast<float>(x0), static_cast<float>(x1), static_cast<float>(x2)};
}

// A cascade of two sections summed in dB, optionally doubled (odd orders cascaded with themselves).
struct CascadeStep {
  SectionKind kind;
  int n, k;
};

void Cascade(ResponseCurve& curve, long long fc, bool highPass, CascadeStep first, CascadeStep second,
             bool doubled) {
  ResponseCurve s1{}, s2{};
  PassSectionResponse(s1, fc, first.kind, 0.8f, highPass, first.n, first.k);
  PassSectionResponse(s2, fc, second.kind, 0.8f, highPass, second.n, second.k);
  for (std::size_t i = 0; i < curve.size(); ++i) {
    const float sum = s1[i] + s2[i];
    curve[i] = doubled ? 2.0f * sum : sum;
  }
}

}  // namespace

double SnappedFrequency(long long fc) {
  const double snapped = Nearest(GridFrequencyOf(Nearest(GridIndexOf(static_cast<double>(fc)))));
  return snapped <= 10.0 ? 10.0 : snapped;
}

long long BandGridPoint(long long fc) {
  return static_cast<long long>(Nearest((std::log10(SnappedFrequency(fc)) - 1.0) * GridSteps / GridDecades));
}

void PeakingResponse(ResponseCurve& curve, long long fc, float gain, float q) {
  const auto [c, s] = Trig();
  const double a = std::pow(10.0, gain / 40.0);
  const double widenedQ = (q + 0.01) / (5.0 / 14.0);  // 2.8 times wider on the log axis
  const double alpha = s / (2.0 * widenedQ);
  const Section section{Store(1 + alpha * a, -2 * c, 1 - alpha * a), Store(1 + alpha / a, -2 * c, 1 - alpha / a)};
  Render(curve, section, Stretch::None, false, fc);
}

void ShelfResponse(ResponseCurve& curve, long long fc, float gain, float q, bool high) {
  const auto [c, s] = Trig();
  const double a = std::pow(10.0, gain / 40.0);
  const double slope = std::min(double{q}, 4.0) + 0.001;
  const double alpha = s / 2.0 * std::sqrt(std::fabs((a + 1 / a) * (1 / slope - 1) + 2));
  const double r = 2 * std::sqrt(a) * alpha;
  Section section;
  if (!high) {
    section.b = Store(a * ((a + 1) - (a - 1) * c + r), 2 * a * ((a - 1) - (a + 1) * c), a * ((a + 1) - (a - 1) * c - r));
    section.a = Store((a + 1) + (a - 1) * c + r, -2 * ((a - 1) + (a + 1) * c), (a + 1) + (a - 1) * c - r);
  } else {
    section.b = Store(a * ((a + 1) + (a - 1) * c + r), -2 * a * ((a - 1) + (a + 1) * c), a * ((a + 1) + (a - 1) * c - r));
    section.a = Store((a + 1) - (a - 1) * c + r, 2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - r);
  }
  Render(curve, section, Stretch::Shelf, false, fc);
}

void PassSectionResponse(ResponseCurve& curve, long long fc, SectionKind kind, float q, bool highPass, int n, int k) {
  const auto [c, s] = Trig();
  Section section;
  if (kind == SectionKind::Flat) {
    // b and a are both (1, 0, 0).
  } else if (kind == SectionKind::FirstOrder) {
    section.a = Store(s + c + 1, s - c - 1, 0);
    section.b = highPass ? Store(1 + c, -(1 + c), 0) : Store(s, s, 0);
  } else {
    const double alpha = s / (2.0 * PassQ(kind, q, n, k));
    section.a = Store(1 + alpha, -2 * c, 1 - alpha);
    section.b = highPass ? Store((1 + c) / 2, -(1 + c), (1 + c) / 2) : Store((1 - c) / 2, 1 - c, (1 - c) / 2);
  }
  Render(curve, section, Stretch::Pass, !highPass, fc);
}

void BandResponse(ResponseCurve& curve, long long fc, float gain, float q, BandCode code) {
  if (code < CodeHighPassBase) {
    switch (code) {
      case CodePeq: return PeakingResponse(curve, fc, gain, q);
      case CodeLowShelf: return ShelfResponse(curve, fc, gain, q, false);
      case CodeHighShelf: return ShelfResponse(curve, fc, gain, q, true);
      case CodeUserHighPass: return PassSectionResponse(curve, fc, SectionKind::UserQ, q, true);
      case CodeUserLowPass: return PassSectionResponse(curve, fc, SectionKind::UserQ, q, false);
      default: return PeakingResponse(curve, fc, 0.0f, q);  // no such type: flat
    }
  }
  const bool highPass = code / 100 == 1;  // a byte: the hundreds digit is 1 or 2
  using K = SectionKind;
  switch (code % 10) {
    case SlopeOff: return PassSectionResponse(curve, fc, K::Flat, q, highPass);
    case SlopeBessel12: return PassSectionResponse(curve, fc, K::BesselQ, q, highPass);
    case SlopeButterworth12: return PassSectionResponse(curve, fc, K::ButterworthQ, q, highPass);
    case SlopeLinkwitzRiley12:
      return Cascade(curve, fc, highPass, {K::FirstOrder, 0, 0}, {K::FirstOrder, 0, 0}, false);
    case SlopeBessel24: return Cascade(curve, fc, highPass, {K::BesselQ, 0, 0}, {K::BesselQ, 0, 0}, false);
    case SlopeButterworth24:
      return Cascade(curve, fc, highPass, {K::ButterworthStage, 4, 0}, {K::ButterworthStage, 4, 1}, false);
    case SlopeLinkwitzRiley24:
      return Cascade(curve, fc, highPass, {K::ButterworthQ, 0, 0}, {K::ButterworthQ, 0, 0}, false);
    case SlopeLinkwitzRiley36:
      return Cascade(curve, fc, highPass, {K::ButterworthStage, 3, 0}, {K::FirstOrder, 0, 0}, true);
    case SlopeLinkwitzRiley48:
      return Cascade(curve, fc, highPass, {K::ButterworthStage, 4, 0}, {K::ButterworthStage, 4, 1}, true);
    default: return;  // units digit 9: the band keeps its previous curve
  }
}

}  // namespace eq
