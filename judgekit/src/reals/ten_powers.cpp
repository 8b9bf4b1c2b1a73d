// The powers of ten as exact bit patterns, and the scaling through them that
// every real is read and printed by.
#include "reals/ten_powers.h"

namespace judgekit {

namespace {

// The positive Real80 of these bits, made by the compiler: the tables are
// constants, with no constructor to run (and no page of them to touch) at
// every start-up, whether the run reads a real or not.
constexpr Real80 Power(std::uint16_t biasedExponent, std::uint64_t significand) {
#if JUDGEKIT_REAL80_SOFTWARE
  return {significand, biasedExponent};
#else
  // significand × 2^(biasedExponent − bias − 63): each doubling or halving
  // is exact, no value here being near the format's limits.
  long double value = static_cast<long double>(significand);
  for (int e = biasedExponent - Real80ExponentBias - 63; e > 0; --e) value *= 2;
  for (int e = biasedExponent - Real80ExponentBias - 63; e < 0; ++e) value /= 2;
  return {value};
#endif
}

// The digit d (0 to 9), exact.
constexpr Real80 Digit(unsigned d) {
  if (d == 0) return Power(0, 0);
  int top = 3;
  while ((d >> top) == 0) --top;
  return Power(static_cast<std::uint16_t>(Real80ExponentBias + top), std::uint64_t{d} << (63 - top));
}

}  // namespace

// The nearest Real80 to each power, as exact bit patterns (computed with
// integer arithmetic, so they do not depend on any machine's rounding).
constinit const Real80 TenPowers1[32] = {
    Power(0x3FFF, 0x8000000000000000ULL),  // 1e0
    Power(0x4002, 0xA000000000000000ULL),  // 1e1
    Power(0x4005, 0xC800000000000000ULL),  // 1e2
    Power(0x4008, 0xFA00000000000000ULL),  // 1e3
    Power(0x400C, 0x9C40000000000000ULL),  // 1e4
    Power(0x400F, 0xC350000000000000ULL),  // 1e5
    Power(0x4012, 0xF424000000000000ULL),  // 1e6
    Power(0x4016, 0x9896800000000000ULL),  // 1e7
    Power(0x4019, 0xBEBC200000000000ULL),  // 1e8
    Power(0x401C, 0xEE6B280000000000ULL),  // 1e9
    Power(0x4020, 0x9502F90000000000ULL),  // 1e10
    Power(0x4023, 0xBA43B74000000000ULL),  // 1e11
    Power(0x4026, 0xE8D4A51000000000ULL),  // 1e12
    Power(0x402A, 0x9184E72A00000000ULL),  // 1e13
    Power(0x402D, 0xB5E620F480000000ULL),  // 1e14
    Power(0x4030, 0xE35FA931A0000000ULL),  // 1e15
    Power(0x4034, 0x8E1BC9BF04000000ULL),  // 1e16
    Power(0x4037, 0xB1A2BC2EC5000000ULL),  // 1e17
    Power(0x403A, 0xDE0B6B3A76400000ULL),  // 1e18
    Power(0x403E, 0x8AC7230489E80000ULL),  // 1e19
    Power(0x4041, 0xAD78EBC5AC620000ULL),  // 1e20
    Power(0x4044, 0xD8D726B7177A8000ULL),  // 1e21
    Power(0x4048, 0x878678326EAC9000ULL),  // 1e22
    Power(0x404B, 0xA968163F0A57B400ULL),  // 1e23
    Power(0x404E, 0xD3C21BCECCEDA100ULL),  // 1e24
    Power(0x4052, 0x84595161401484A0ULL),  // 1e25
    Power(0x4055, 0xA56FA5B99019A5C8ULL),  // 1e26
    Power(0x4058, 0xCECB8F27F4200F3AULL),  // 1e27, the last exact one
    Power(0x405C, 0x813F3978F8940984ULL),  // 1e28
    Power(0x405F, 0xA18F07D736B90BE5ULL),  // 1e29
    Power(0x4062, 0xC9F2C9CD04674EDFULL),  // 1e30
    Power(0x4065, 0xFC6F7C4045812296ULL),  // 1e31
};

constinit const Real80 TenPowers32[16] = {
    Power(0x3FFF, 0x8000000000000000ULL),  // 1 (unused)
    Power(0x4069, 0x9DC5ADA82B70B59EULL),  // 1e32
    Power(0x40D3, 0xC2781F49FFCFA6D5ULL),  // 1e64
    Power(0x413D, 0xEFB3AB16C59B14A3ULL),  // 1e96
    Power(0x41A8, 0x93BA47C980E98CE0ULL),  // 1e128
    Power(0x4212, 0xB616A12B7FE617AAULL),  // 1e160
    Power(0x427C, 0xE070F78D3927556BULL),  // 1e192
    Power(0x42E7, 0x8A5296FFE33CC930ULL),  // 1e224
    Power(0x4351, 0xAA7EEBFB9DF9DE8EULL),  // 1e256
    Power(0x43BB, 0xD226FC195C6A2F8CULL),  // 1e288
    Power(0x4426, 0x81842F29F2CCE376ULL),  // 1e320
    Power(0x4490, 0x9FA42700DB900AD2ULL),  // 1e352
    Power(0x44FA, 0xC4C5E310AEF8AA17ULL),  // 1e384
    Power(0x4564, 0xF28A9C07E9B09C59ULL),  // 1e416
    Power(0x45CF, 0x957A4AE1EBF7F3D4ULL),  // 1e448
    Power(0x4639, 0xB83ED8DC0795A262ULL),  // 1e480
};

constinit const Real80 TenPowers512[10] = {
    Power(0x3FFF, 0x8000000000000000ULL),  // 1 (unused)
    Power(0x46A3, 0xE319A0AEA60E91C7ULL),  // 1e512
    Power(0x4D48, 0xC976758681750C17ULL),  // 1e1024
    Power(0x53ED, 0xB2B8353B3993A7E4ULL),  // 1e1536
    Power(0x5A92, 0x9E8B3B5DC53D5DE5ULL),  // 1e2048
    Power(0x6137, 0x8CA554C020A1F0A6ULL),  // 1e2560
    Power(0x67DB, 0xF9895D25D88B5A8BULL),  // 1e3072
    Power(0x6E80, 0xDD5DC8A2BF27F3F8ULL),  // 1e3584
    Power(0x7525, 0xC46052028A20979BULL),  // 1e4096
    Power(0x7BCA, 0xAE3511626ED559F0ULL),  // 1e4608
};

constinit const Real80 DigitValues[10] = {Digit(0), Digit(1), Digit(2), Digit(3), Digit(4),
                                          Digit(5), Digit(6), Digit(7), Digit(8), Digit(9)};

Real80 ScaleByPowerOfTen(Real80 v, std::int32_t n) {
  if (n == 0) return v;
  if (n >= ScaleLimit) return Real80FromBits(Real80InfinityBits(false));
  if (n <= -ScaleLimit) return Real80FromBits(Real80ZeroBits(false));
  std::int32_t m = n > 0 ? n : -n;
  Real80 (*step)(Real80, Real80) = n > 0 ? Multiply : Divide;
  v = step(v, TenPowers1[m % 32]);
  if (std::int32_t j = (m / 32) % 16; j != 0) v = step(v, TenPowers32[j]);
  if (std::int32_t k = m / 512; k != 0) v = step(v, TenPowers512[k]);
  return v;
}

}  // namespace judgekit
