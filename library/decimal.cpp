#include "library/decimal.h"

#include <bit>
#include <cfloat>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>
#if __has_include(<version>)
#include <version>
#endif

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L && \
    !defined(SPHERIC_PORTABLE_DECIMAL)
#define SPHERIC_DECIMAL_STANDARD 1
#else
#define SPHERIC_DECIMAL_STANDARD 0
#endif

namespace spheric::detail {
namespace {

using u32 = std::uint32_t;
using u64 = std::uint64_t;
using i64 = std::int64_t;

constexpr u32 pow10_u32[10] = {1,      10,      100,      1000,      10000,
                               100000, 1000000, 10000000, 100000000, 1000000000};

// floor(p * log10(2)), exact for |p| < 1200.
constexpr int floor_log10_pow2(int p) {
  return static_cast<int>((static_cast<i64>(p) * 1292913986) >> 32);
}

// --- An unsigned integer of up to `capacity` limbs of 32 bits, least
// significant first. The largest number below is the reader's: 801 decimal
// digits shifted against 5^1124, 85 limbs; the writers need 36 at most. A
// result past the capacity (none can be) would lose its top limbs rather
// than write past the array.
struct big {
  static constexpr int capacity = 100;
  u32 limb[capacity];
  int size = 0;  // limbs in use; limb[size - 1] is not zero

  big() = default;
  explicit big(u64 v) { set(v); }
  // Copies only the limbs in use.
  big(const big& o) : size(o.size) {
    std::memcpy(limb, o.limb, sizeof(u32) * static_cast<std::size_t>(size));
  }
  big& operator=(const big& o) {
    size = o.size;
    std::memcpy(limb, o.limb, sizeof(u32) * static_cast<std::size_t>(size));
    return *this;
  }
  void set(u64 v) {
    limb[0] = static_cast<u32>(v);
    limb[1] = static_cast<u32>(v >> 32);
    size = (v >> 32) ? 2 : (v ? 1 : 0);
  }
  bool zero() const { return size == 0; }
  int bits() const { return size == 0 ? 0 : 32 * size - std::countl_zero(limb[size - 1]); }
  void push(u32 v) {
    if (size < capacity) limb[size++] = v;
  }
  void trim() {
    while (size > 0 && limb[size - 1] == 0) --size;
  }

  // *this = *this * m + a.
  void mul_add(u32 m, u32 a = 0) {
    u64 carry = a;
    for (int i = 0; i < size; ++i) {
      const u64 t = static_cast<u64>(limb[i]) * m + carry;
      limb[i] = static_cast<u32>(t);
      carry = t >> 32;
    }
    if (carry) push(static_cast<u32>(carry));
  }
  void mul_pow10(int k) {
    for (; k >= 9; k -= 9) mul_add(1000000000);
    if (k > 0) mul_add(pow10_u32[k]);
  }
  void mul_pow5(int k) {
    for (; k >= 13; k -= 13) mul_add(1220703125);  // 5^13
    u32 m = 1;
    for (; k > 0; --k) m *= 5;
    if (m > 1) mul_add(m);
  }
  void shl(int n) {
    if (size == 0 || n <= 0) return;
    const int words = n / 32, s = n % 32;
    int top = size + words + (s != 0);
    if (top > capacity) top = capacity;
    for (int i = top - 1; i >= words; --i) {
      const int j = i - words;  // source limb
      const u32 hi = j < size ? limb[j] : 0;
      const u32 lo = (s != 0 && j >= 1 && j - 1 < size) ? limb[j - 1] : 0;
      limb[i] = s == 0 ? hi : (hi << s) | (lo >> (32 - s));
    }
    for (int i = 0; i < words && i < capacity; ++i) limb[i] = 0;
    size = top;
    trim();
  }
  void add(const big& b) {
    const int n = size > b.size ? size : b.size;
    u64 carry = 0;
    for (int i = 0; i < n; ++i) {
      const u64 t = static_cast<u64>(i < size ? limb[i] : 0) + (i < b.size ? b.limb[i] : 0) + carry;
      limb[i] = static_cast<u32>(t);
      carry = t >> 32;
    }
    size = n;
    if (carry) push(static_cast<u32>(carry));
  }
  // *this /= d; returns the remainder.
  u32 div_small(u32 d) {
    u64 rem = 0;
    for (int i = size - 1; i >= 0; --i) {
      const u64 cur = (rem << 32) | limb[i];
      limb[i] = static_cast<u32>(cur / d);
      rem = cur % d;
    }
    trim();
    return static_cast<u32>(rem);
  }
  // Bits [pos, pos + 64) as a number.
  u64 bits_at(int pos) const {
    u64 v = 0;
    const int word = pos / 32, s = pos % 32;
    for (int i = 2; i >= 0; --i) {
      const int j = word + i;
      const u64 w = j < size ? limb[j] : 0;
      if (i == 2) {
        v = s == 0 ? 0 : w << (64 - s);
      } else if (i == 1) {
        v |= w << (32 - s);
      } else {
        v |= w >> s;
      }
    }
    return v;
  }
  // Whether any bit below `pos` is set.
  bool any_below(int pos) const {
    const int word = pos / 32, s = pos % 32;
    for (int i = 0; i < word && i < size; ++i) {
      if (limb[i]) return true;
    }
    return s != 0 && word < size && (limb[word] & ((u32{1} << s) - 1)) != 0;
  }
};

int compare(const big& a, const big& b) {
  if (a.size != b.size) return a.size < b.size ? -1 : 1;
  for (int i = a.size - 1; i >= 0; --i) {
    if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
  }
  return 0;
}

// q = u / v for a quotient below 2^64, and u becomes the remainder; v is not
// zero. Long division on limbs, each quotient limb estimated from the top two
// limbs of the normalised divisor and corrected (Knuth's algorithm D).
u64 divide(big& u, const big& v) {
  if (compare(u, v) < 0) return 0;
  const int n = v.size;
  if (n == 1) {
    const u64 d = v.limb[0];
    u64 rem = 0, q = 0;
    for (int i = u.size - 1; i >= 0; --i) {
      const u64 cur = (rem << 32) | u.limb[i];
      q = (q << 32) | (cur / d);
      rem = cur % d;
    }
    u.set(rem);
    return q;
  }
  const int m = u.size - n;
  const int s = std::countl_zero(v.limb[n - 1]);
  auto shifted = [s](u32 hi, u32 lo) {
    return s == 0 ? hi : static_cast<u32>((hi << s) | (lo >> (32 - s)));
  };
  u32 vn[big::capacity];
  u32 un[big::capacity + 1];
  for (int i = n - 1; i > 0; --i) vn[i] = shifted(v.limb[i], v.limb[i - 1]);
  vn[0] = v.limb[0] << s;
  un[u.size] = s == 0 ? 0 : u.limb[u.size - 1] >> (32 - s);
  for (int i = u.size - 1; i > 0; --i) un[i] = shifted(u.limb[i], u.limb[i - 1]);
  un[0] = u.limb[0] << s;

  constexpr u64 base = u64{1} << 32;
  u64 q = 0;
  for (int j = m; j >= 0; --j) {
    const u64 num = (static_cast<u64>(un[j + n]) << 32) | un[j + n - 1];
    u64 qhat = num / vn[n - 1];
    u64 rhat = num % vn[n - 1];
    while (qhat >= base || qhat * vn[n - 2] > ((rhat << 32) | un[j + n - 2])) {
      --qhat;
      rhat += vn[n - 1];
      if (rhat >= base) break;
    }
    i64 borrow = 0;
    for (int i = 0; i < n; ++i) {
      const u64 p = qhat * vn[i];
      const i64 t = static_cast<i64>(un[i + j]) - borrow - static_cast<i64>(p & 0xFFFFFFFF);
      un[i + j] = static_cast<u32>(t);
      borrow = static_cast<i64>(p >> 32) - (t >> 32);
    }
    const i64 t = static_cast<i64>(un[j + n]) - borrow;
    un[j + n] = static_cast<u32>(t);
    if (t < 0) {  // one too many: add the divisor back
      --qhat;
      u64 carry = 0;
      for (int i = 0; i < n; ++i) {
        const u64 sum = static_cast<u64>(un[i + j]) + vn[i] + carry;
        un[i + j] = static_cast<u32>(sum);
        carry = sum >> 32;
      }
      un[j + n] += static_cast<u32>(carry);
    }
    q = (q << 32) | qhat;
  }
  for (int i = 0; i < n; ++i) {
    u.limb[i] =
        s == 0 ? un[i] : (un[i] >> s) | static_cast<u32>(static_cast<u64>(un[i + 1]) << (32 - s));
  }
  u.size = n;
  u.trim();
  return q;
}

// --- The parts of a double.

struct parts {
  bool negative;
  int biased;    // exponent field, 0 to 2047
  u64 mantissa;  // fraction field
  u64 f;         // value = f * 2^e, f below 2^53
  int e;
};

parts split(double value) {
  u64 bits;
  std::memcpy(&bits, &value, sizeof bits);
  parts p;
  p.negative = (bits >> 63) != 0;
  p.biased = static_cast<int>((bits >> 52) & 0x7FF);
  p.mantissa = bits & ((u64{1} << 52) - 1);
  if (p.biased == 0) {
    p.f = p.mantissa;
    p.e = -1074;
  } else {
    p.f = p.mantissa | (u64{1} << 52);
    p.e = p.biased - 1075;
  }
  return p;
}

double from_bits(u64 bits) {
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// --- Output into [first, last), never past it.

class sink {
 public:
  sink(char* first, char* last) : p_(first), end_(last) {}
  void put(char c) {
    if (p_ != end_) {
      *p_++ = c;
    } else {
      ok_ = false;
    }
  }
  void put(const char* s, i64 n) {
    if (n <= 0) return;
    if (n > end_ - p_) {
      ok_ = false;
      return;
    }
    std::memcpy(p_, s, static_cast<std::size_t>(n));
    p_ += n;
  }
  void zeros(i64 n) {
    if (n <= 0) return;
    if (n > end_ - p_) {
      ok_ = false;
      return;
    }
    std::memset(p_, '0', static_cast<std::size_t>(n));
    p_ += n;
  }
  char* done() const { return ok_ ? p_ : nullptr; }

 private:
  char* p_;
  char* end_;
  bool ok_ = true;
};

// "inf", "-inf", "nan" or "-nan" for the values that have no digits.
bool put_special(sink& out, const parts& p) {
  if (p.biased != 0x7FF) return false;
  if (p.negative) out.put('-');
  if (p.mantissa != 0) {
    out.put("nan", 3);
  } else {
    out.put("inf", 3);
  }
  return true;
}

// `count` digits of v (below 10^count), with leading zeros.
void format_digits(char* to, u32 v, int count) {
  for (int i = count - 1; i >= 0; --i) {
    to[i] = static_cast<char>('0' + v % 10);
    v /= 10;
  }
}

// The exact digits of a whole double v = f * 2^e (v >= 1); returns their count.
// `to` has room for 309.
int integer_digits(u64 f, int e, char* to) {
  if (e < 0) {
    u64 v = f >> -e;
    char tmp[20];
    int n = 0;
    do {
      tmp[n++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v);
    for (int i = 0; i < n; ++i) to[i] = tmp[n - 1 - i];
    return n;
  }
  big b(f);
  b.shl(e);
  u32 chunks[40];
  int count = 0;
  while (!b.zero()) chunks[count++] = b.div_small(1000000000);
  char* p = to;
  u32 lead = chunks[count - 1];
  char tmp[10];
  int n = 0;
  do {
    tmp[n++] = static_cast<char>('0' + lead % 10);
    lead /= 10;
  } while (lead);
  for (int i = 0; i < n; ++i) *p++ = tmp[n - 1 - i];
  for (int i = count - 2; i >= 0; --i, p += 9) format_digits(p, chunks[i], 9);
  return static_cast<int>(p - to);
}

// --- Shortest digits: the free-format algorithm on exact integers. With
// v = r/s and its rounding interval (r - m-)/s to (r + m+)/s, digits are
// taken until the decimal so far, or the one a unit above it, falls inside
// the interval; where both do, the nearer to v, and on a tie the even one.
// The interval's ends belong to it when f is even: they read back as v,
// since reading rounds ties to even.

struct shortest_result {
  char digits[20];
  int count;  // 1 to 17
  int k;      // v is near 0.d1d2... * 10^k
};

shortest_result shortest_digits(const parts& p) {
  const u64 f = p.f;
  const int e = p.e;
  const bool even = (f & 1) == 0;
  // A power of two above the smallest normal has its lower neighbour twice
  // as near as its upper one.
  const bool lower_closer = p.mantissa == 0 && p.biased > 1;
  big r, s, mp, mm;
  if (e >= 0) {
    r.set(f);
    mp.set(1);
    mp.shl(e);
    if (lower_closer) {
      r.shl(e + 2);
      s.set(4);
      mm = mp;
      mp.shl(1);
    } else {
      r.shl(e + 1);
      s.set(2);
    }
  } else if (lower_closer) {
    r.set(f << 2);
    s.set(1);
    s.shl(2 - e);
    mp.set(2);
    mm.set(1);
  } else {
    r.set(f << 1);
    s.set(1);
    s.shl(1 - e);
    mp.set(1);
  }
  int k = floor_log10_pow2(e + 63 - std::countl_zero(f)) + 1;
  if (k >= 0) {
    s.mul_pow10(k);
  } else {
    r.mul_pow10(-k);
    mp.mul_pow10(-k);
    if (lower_closer) mm.mul_pow10(-k);
  }
  const big& low_margin = lower_closer ? mm : mp;  // the same gap on both sides
  big t;
  for (;;) {  // the interval's top must lie below 10^k (at it, when it belongs)
    t = r;
    t.add(mp);
    const int c = compare(t, s);
    if (even ? c < 0 : c <= 0) break;
    s.mul_add(10);
    ++k;
  }

  shortest_result out;
  out.k = k;
  int n = 0;
  // The digit that ends the text: d, or d + 1 where only that lies in the
  // interval or where both do and it is nearer (on a tie, the even one).
  auto last_digit = [](int d, bool low, bool high, auto&& twice_rest_against_s) {
    if (low && high) {
      const int c = twice_rest_against_s();
      return c > 0 || (c == 0 && (d & 1)) ? d + 1 : d;
    }
    return high ? d + 1 : d;
  };
  if (s.bits() <= 60) {
    // Everything fits in 64 bits with room for a factor of 11: the same
    // loop on machine words (most numbers people write, 0.06 to 1e17).
    const u64 sw = s.bits_at(0);
    u64 rw = r.bits_at(0), upper = mp.bits_at(0), lower = low_margin.bits_at(0);
    for (;;) {
      rw *= 10;
      upper *= 10;
      lower = lower_closer ? lower * 10 : upper;
      int d = static_cast<int>(rw / sw);
      rw %= sw;
      const bool low = even ? rw <= lower : rw < lower;
      const bool high = even ? rw + upper >= sw : rw + upper > sw;
      if (!low && !high && n < 19) {
        out.digits[n++] = static_cast<char>('0' + d);
        continue;
      }
      d = last_digit(d, low, high, [&] { return 2 * rw < sw ? -1 : (2 * rw > sw ? 1 : 0); });
      out.digits[n++] = static_cast<char>('0' + d);
      break;
    }
  } else {
    for (;;) {
      r.mul_add(10);
      mp.mul_add(10);
      if (lower_closer) mm.mul_add(10);
      int d = static_cast<int>(divide(r, s));
      const int lo = compare(r, low_margin);
      t = r;
      t.add(mp);
      const int hi = compare(t, s);
      const bool low = even ? lo <= 0 : lo < 0;
      const bool high = even ? hi >= 0 : hi > 0;
      if (!low && !high && n < 19) {
        out.digits[n++] = static_cast<char>('0' + d);
        continue;
      }
      d = last_digit(d, low, high, [&] {
        t = r;
        t.shl(1);
        return compare(t, s);
      });
      out.digits[n++] = static_cast<char>('0' + d);
      break;
    }
  }
  // A rounded-up 9 carries (it cannot by the interval's bounds; kept safe).
  for (int i = n - 1; i > 0 && out.digits[i] > '9'; --i) {
    out.digits[i] = '0';
    ++out.digits[i - 1];
  }
  if (out.digits[0] > '9') {
    out.digits[0] = '1';
    n = 1;
    ++out.k;
  }
  while (n > 1 && out.digits[n - 1] == '0') --n;
  out.count = n;
  return out;
}

// --- The exact decimal digits of v = f * 2^e > 0 from its leading digit on:
// v = 0.d1d2d3... * 10^k, kept as r / s = the digits not yet taken.

class digit_source {
 public:
  digit_source(u64 f, int e) {
    r_.set(f);
    s_.set(1);
    if (e >= 0) {
      r_.shl(e);
    } else {
      s_.shl(-e);
    }
    k_ = floor_log10_pow2(e + 63 - std::countl_zero(f)) + 1;
    if (k_ >= 0) {
      s_.mul_pow10(k_);
    } else {
      r_.mul_pow10(-k_);
    }
    if (compare(r_, s_) >= 0) {
      s_.mul_add(10);
      ++k_;
    }
  }
  int k() const { return k_; }
  // The next `count` digits (1 to 9), as a number.
  u32 next(int count) {
    if (r_.zero()) return 0;
    r_.mul_add(pow10_u32[count]);
    return static_cast<u32>(divide(r_, s_));
  }
  // The digits not yet taken against half a unit of the last one taken.
  int rest_against_half() const {
    if (r_.zero()) return -1;
    big t = r_;
    t.shl(1);
    return compare(t, s_);
  }

 private:
  big r_, s_;
  int k_;
};

// Takes `count` digits into `to`; then rounds them half to even on the rest.
// Returns the number of digits: count, or count + 1 when a carry ran out of
// the first (all nines, or no digits and the rest at least half).
int rounded_digits(digit_source& src, char* to, int count) {
  int n = 0;
  while (n < count) {
    const int take = count - n < 9 ? count - n : 9;
    format_digits(to + n, src.next(take), take);
    n += take;
  }
  const int c = src.rest_against_half();
  const bool last_odd = n > 0 && ((to[n - 1] - '0') & 1);
  if (c < 0 || (c == 0 && !last_odd)) return n;
  int i = n - 1;
  while (i >= 0 && to[i] == '9') to[i--] = '0';
  if (i >= 0) {
    ++to[i];
    return n;
  }
  std::memmove(to + 1, to, static_cast<std::size_t>(n));
  to[0] = '1';
  return n + 1;
}

// Most digits a fixed text takes before its zeros: 309 integer digits, 1074
// decimals and a carry.
constexpr int max_fixed_digits = 309 + 1074 + 1;

void put_exponent(sink& out, int x) {
  out.put('e');
  out.put(x < 0 ? '-' : '+');
  const int a = x < 0 ? -x : x;
  char d[3];
  if (a >= 100) {
    format_digits(d, static_cast<u32>(a), 3);
    out.put(d, 3);
  } else {
    format_digits(d, static_cast<u32>(a), 2);
    out.put(d, 2);
  }
}

// Digits d1..dn of the number 0.d1...dn * 10^k in fixed notation, for a
// decimal text from the shortest digits (no trailing zeros to add: k <= n).
void put_fixed_digits(sink& out, const char* d, int n, int k) {
  if (k <= 0) {
    out.put("0.", 2);
    out.zeros(-k);
    out.put(d, n);
  } else if (k >= n) {
    out.put(d, n);
    out.zeros(k - n);
  } else {
    out.put(d, k);
    out.put('.');
    out.put(d + k, n - k);
  }
}

// A shortest text in fixed notation; a whole number gives its exact digits.
void put_shortest_fixed(sink& out, const parts& p, const shortest_result& s) {
  if (s.k > s.count) {
    char digits[320];
    out.put(digits, integer_digits(p.f, p.e, digits));
  } else {
    put_fixed_digits(out, s.digits, s.count, s.k);
  }
}

}  // namespace

// --- The portable implementation.

namespace portable {

char* write_shortest(char* first, char* last, double value) {
  sink out(first, last);
  const parts p = split(value);
  if (put_special(out, p)) return out.done();
  if (p.negative) out.put('-');
  if (p.f == 0) {
    out.put('0');
    return out.done();
  }
  const shortest_result s = shortest_digits(p);
  const int n = s.count, k = s.k, x = k - 1;
  const int fixed_length = k >= n ? k : (k > 0 ? n + 1 : 2 - k + n);
  const int scientific_length = n + (n > 1) + 2 + (x >= 100 || x <= -100 ? 3 : 2);
  if (fixed_length <= scientific_length) {
    put_shortest_fixed(out, p, s);
  } else {
    out.put(s.digits[0]);
    if (n > 1) {
      out.put('.');
      out.put(s.digits + 1, n - 1);
    }
    put_exponent(out, x);
  }
  return out.done();
}

char* write_fixed_shortest(char* first, char* last, double value) {
  sink out(first, last);
  const parts p = split(value);
  if (put_special(out, p)) return out.done();
  if (p.negative) out.put('-');
  if (p.f == 0) {
    out.put('0');
    return out.done();
  }
  put_shortest_fixed(out, p, shortest_digits(p));
  return out.done();
}

char* write_fixed(char* first, char* last, double value, int precision) {
  sink out(first, last);
  const parts p = split(value);
  if (put_special(out, p)) return out.done();
  if (precision < 0) precision = 6;
  if (p.negative) out.put('-');
  if (p.f == 0) {
    out.put('0');
    if (precision > 0) {
      out.put('.');
      out.zeros(precision);
    }
    return out.done();
  }
  digit_source src(p.f, p.e);
  const int k = src.k();
  // The digits down to the precision's place; past 1074 decimals every one
  // is a zero, left to the end.
  const i64 wanted = static_cast<i64>(k) + precision;
  const int exact = wanted < k + 1074 ? static_cast<int>(wanted) : k + 1074;
  // The text's digits, the rounded value times 10^precision: `n` digits,
  // then zeros past 1074 decimals.
  char digits[max_fixed_digits + 1];
  const int n = exact >= 0 ? rounded_digits(src, digits, exact) : 0;
  if (n == 0) {  // below half a unit of the last place
    out.put('0');
    if (precision > 0) {
      out.put('.');
      out.zeros(precision);
    }
    return out.done();
  }
  const i64 zeros = wanted - exact;
  const int whole = k + (n - exact);  // digits before the point
  if (whole > 0) {
    out.put(digits, whole);
    if (precision > 0) {
      out.put('.');
      out.put(digits + whole, n - whole);
      out.zeros(zeros);
    }
  } else {
    out.put('0');
    out.put('.');  // a precision of 0 leaves at least one digit before the point
    out.zeros(-whole);
    out.put(digits, n);
    out.zeros(zeros);
  }
  return out.done();
}

char* write_general(char* first, char* last, double value, int precision) {
  sink out(first, last);
  const parts p = split(value);
  if (put_special(out, p)) return out.done();
  if (precision < 0) precision = 6;
  if (precision == 0) precision = 1;
  if (p.negative) out.put('-');
  if (p.f == 0) {
    out.put('0');
    return out.done();
  }
  // No double has more than 767 significant digits: past them no rounding.
  const int count = precision < 780 ? precision : 780;
  digit_source src(p.f, p.e);
  char digits[782];
  int n = rounded_digits(src, digits, count);
  int x = src.k() - 1;  // the exponent of the first digit
  if (n > count) {      // 9.99 to 10.0
    n = count;
    ++x;
  }
  while (n > 1 && digits[n - 1] == '0') --n;
  if (x >= -4 && x < precision) {
    if (x >= 0) {
      const int whole = x + 1;
      if (n <= whole) {
        out.put(digits, n);
        out.zeros(whole - n);
      } else {
        out.put(digits, whole);
        out.put('.');
        out.put(digits + whole, n - whole);
      }
    } else {
      out.put("0.", 2);
      out.zeros(-x - 1);
      out.put(digits, n);
    }
  } else {
    out.put(digits[0]);
    if (n > 1) {
      out.put('.');
      out.put(digits + 1, n - 1);
    }
    put_exponent(out, x);
  }
  return out.done();
}

}  // namespace portable

namespace {

// --- Reading.

// The text split by the syntax: [-] int [. frac] [e|E [+|-] exp].
struct scanned {
  bool negative = false;
  const char* int_begin = nullptr;
  const char* int_end = nullptr;
  const char* frac_begin = nullptr;
  const char* frac_end = nullptr;
  i64 exponent = 0;  // saturated far past any double's range
};

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool scan(const char* p, const char* last, scanned& t) {
  if (p != last && *p == '-') {
    t.negative = true;
    ++p;
  }
  t.int_begin = p;
  while (p != last && is_digit(*p)) ++p;
  t.int_end = p;
  t.frac_begin = t.frac_end = p;
  if (p != last && *p == '.') {
    t.frac_begin = ++p;
    while (p != last && is_digit(*p)) ++p;
    t.frac_end = p;
    if (t.frac_begin == t.frac_end) return false;
  }
  if (t.int_begin == t.int_end && t.frac_begin == t.frac_end) return false;
  if (p != last && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negative = false;
    if (p != last && (*p == '+' || *p == '-')) negative = *p++ == '-';
    if (p == last || !is_digit(*p)) return false;
    i64 x = 0;
    for (; p != last && is_digit(*p); ++p) {
      if (x < i64{1} << 58) x = x * 10 + (*p - '0');
    }
    t.exponent = negative ? -x : x;
  }
  return p == last;
}

// A double from m * 2^b, rounded half to even; `sticky` says that the exact
// value is a little above m * 2^b (less than one unit of m's last bit).
double round_to_double(u64 m, i64 b, bool sticky) {
  const int lz = std::countl_zero(m);
  m <<= lz;
  b -= lz;
  const i64 top = b + 63;  // the exponent of the leading bit
  if (top > 1023) return std::numeric_limits<double>::infinity();
  const i64 drop = top >= -1022 ? 11 : 11 + (-1022 - top);
  if (drop > 64) return 0.0;
  u64 kept, rest, half;
  if (drop == 64) {
    kept = 0;
    rest = m;
    half = u64{1} << 63;
  } else {
    kept = m >> drop;
    rest = m & ((u64{1} << drop) - 1);
    half = u64{1} << (drop - 1);
  }
  if (rest > half || (rest == half && (sticky || (kept & 1)))) ++kept;
  // A normal double's 53 bits carry the hidden bit into the exponent field;
  // a carry out of them, or out of a subnormal, moves the exponent on.
  const u64 bits = top >= -1022 ? (static_cast<u64>(top + 1022) << 52) + kept : kept;
  return from_bits(bits);
}

constexpr u64 pow10_u64[20] = {1,
                               10,
                               100,
                               1000,
                               10000,
                               100000,
                               1000000,
                               10000000,
                               100000000,
                               1000000000,
                               10000000000,
                               100000000000,
                               1000000000000,
                               10000000000000,
                               100000000000000,
                               1000000000000000,
                               10000000000000000,
                               100000000000000000,
                               1000000000000000000,
                               10000000000000000000u};

constexpr double pow10_exact[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The magnitude of a scanned number with at least one nonzero digit. Past
// 800 significant digits the rest counts only as nonzero or not: halfway
// points between doubles have at most 768, so a 1 appended in place of a
// nonzero rest rounds alike.
double magnitude(const scanned& t) {
  constexpr int kept_max = 800;
  char digits[kept_max + 1];
  int n = 0;
  bool sticky = false;
  i64 first_nonzero = -1;  // index among all digits, integer digits first
  i64 index = 0;
  i64 after_kept = 0;  // index past the last digit kept
  auto visit = [&](const char* b, const char* e) {
    for (const char* q = b; q != e; ++q, ++index) {
      if (first_nonzero < 0) {
        if (*q == '0') continue;
        first_nonzero = index;
      }
      if (n < kept_max) {
        digits[n++] = *q;
        after_kept = index + 1;
      } else if (*q != '0') {
        sticky = true;
        return;
      }
    }
  };
  visit(t.int_begin, t.int_end);
  if (!sticky) visit(t.frac_begin, t.frac_end);
  const i64 point = t.int_end - t.int_begin;
  // The leading digit stands at 10^lead.
  const i64 lead = point - 1 - first_nonzero + t.exponent;
  if (lead > 308) return std::numeric_limits<double>::infinity();
  if (lead < -324) return 0.0;
  // value = digits * 10^exp10
  i64 exp10 = point - after_kept + t.exponent;
  if (sticky) {
    digits[n++] = '1';
    --exp10;
  } else {
    while (n > 1 && digits[n - 1] == '0') {
      --n;
      ++exp10;
    }
  }
  const int x = static_cast<int>(exp10);

  if (n <= 19) {
    u64 d = 0;
    for (int i = 0; i < n; ++i) d = d * 10 + static_cast<u64>(digits[i] - '0');
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0
    // Both factors exact: one rounding, the right one.
    if (d <= (u64{1} << 53) && x >= -22 && x <= 22) {
      const double dd = static_cast<double>(d);
      return x >= 0 ? dd * pow10_exact[x] : dd / pow10_exact[-x];
    }
#endif
    if (x >= 0 && x <= 19 && d <= std::numeric_limits<u64>::max() / pow10_u64[x]) {
      return round_to_double(d * pow10_u64[x], 0, false);
    }
  }

  big num;
  for (int i = 0; i < n;) {
    const int take = n - i < 9 ? n - i : 9;
    u32 chunk = 0;
    for (int j = 0; j < take; ++j) chunk = chunk * 10 + static_cast<u32>(digits[i + j] - '0');
    num.mul_add(pow10_u32[take], chunk);
    i += take;
  }
  if (x >= 0) {
    num.mul_pow10(x);
    const int bits = num.bits();
    if (bits <= 64) return round_to_double(num.bits_at(0), 0, false);
    return round_to_double(num.bits_at(bits - 64), bits - 64, num.any_below(bits - 64));
  }
  // value = num / (5^k * 2^k): a quotient of 62 to 64 bits and whether the
  // division leaves a remainder.
  const int k = -x;
  big den(1);
  den.mul_pow5(k);
  const int shift = 63 - (num.bits() - den.bits());
  if (shift >= 0) {
    num.shl(shift);
  } else {
    den.shl(-shift);
  }
  const u64 q = divide(num, den);
  return round_to_double(q, -static_cast<i64>(shift) - k, !num.zero());
}

}  // namespace

namespace portable {

bool read_decimal(const char* first, const char* last, double& out) {
  scanned t;
  if (!scan(first, last, t)) return false;
  bool nonzero = false;
  for (const char* q = t.int_begin; q != t.int_end && !nonzero; ++q) nonzero = *q != '0';
  for (const char* q = t.frac_begin; q != t.frac_end && !nonzero; ++q) nonzero = *q != '0';
  const double m = nonzero ? magnitude(t) : 0.0;
  out = t.negative ? -m : m;
  return true;
}

}  // namespace portable

// --- The functions, forwarding to the standard library where it has them.

bool standard_charconv_used() {
  return SPHERIC_DECIMAL_STANDARD != 0;
}

#if SPHERIC_DECIMAL_STANDARD

namespace {
char* end_of(std::to_chars_result r) {
  return r.ec == std::errc() ? r.ptr : nullptr;
}
}  // namespace

char* write_shortest(char* first, char* last, double value) {
  return end_of(std::to_chars(first, last, value));
}

char* write_fixed_shortest(char* first, char* last, double value) {
  return end_of(std::to_chars(first, last, value, std::chars_format::fixed));
}

char* write_fixed(char* first, char* last, double value, int precision) {
  return end_of(std::to_chars(first, last, value, std::chars_format::fixed, precision));
}

char* write_general(char* first, char* last, double value, int precision) {
  return end_of(std::to_chars(first, last, value, std::chars_format::general, precision));
}

bool read_decimal(const char* first, const char* last, double& out) {
  scanned t;
  if (!scan(first, last, t)) return false;
  double value = 0;
  const std::from_chars_result r = std::from_chars(first, last, value);
  if (r.ec == std::errc() && r.ptr == last) {
    out = value;
    return true;
  }
  // Out of range (an infinity, or zero, or with some libraries a
  // subnormal): the standard library leaves the value alone, the portable
  // reader gives strtod's.
  return portable::read_decimal(first, last, out);
}

double read_checked_decimal(const char* first, const char* last) {
  double value = 0;
  const std::from_chars_result r = std::from_chars(first, last, value);
  if (r.ec != std::errc() || r.ptr != last) portable::read_decimal(first, last, value);
  return value;
}

#else

char* write_shortest(char* first, char* last, double value) {
  return portable::write_shortest(first, last, value);
}

char* write_fixed_shortest(char* first, char* last, double value) {
  return portable::write_fixed_shortest(first, last, value);
}

char* write_fixed(char* first, char* last, double value, int precision) {
  return portable::write_fixed(first, last, value, precision);
}

char* write_general(char* first, char* last, double value, int precision) {
  return portable::write_general(first, last, value, precision);
}

bool read_decimal(const char* first, const char* last, double& out) {
  return portable::read_decimal(first, last, out);
}

double read_checked_decimal(const char* first, const char* last) {
  double value = 0;
  portable::read_decimal(first, last, value);
  return value;
}

#endif

}  // namespace spheric::detail
