// Drives the whole dialogue over arbitrary bytes and checks what it writes:
// beside the sanitizers' own checks, every conversion's digits must be
// digits of the output base and agree with the two words dumped after
// them, no conversion may follow a rejected numeral, and no byte but
// printable ASCII and the line break may be written.  The dialogue must
// return once the input is used up; libFuzzer's timeout catches a hang.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/console.h"
#include "dialogue/dialogue.h"
#include "numerals/answer/answer.h"

static std::string out;

static void
collect(const char *p, size_t n)
{
	out.append(p, n);
}

static void
check(bool ok)
{
	if (!ok)
		abort();
}

// Reads a decimal number at out[i], moving i past it.
static int
number(size_t &i)
{
	int v = 0;

	check(i < out.size() && out[i] >= '0' && out[i] <= '9');
	while (i < out.size() && out[i] >= '0' && out[i] <= '9')
		v = v * 10 + (out[i++] - '0');
	return v;
}

// Expects the text s at out[i], moving i past it.
static void
expect(size_t &i, const char *s)
{
	size_t n = strlen(s);

	check(out.compare(i, n, s) == 0);
	i += n;
}

// Reads a dumped word " XX XX XX XX\n" at out[i].
static uint32_t
dumped(size_t &i)
{
	uint32_t w = 0;

	for (int k = 0; k < 8; k++) {
		if (k % 2 == 0)
			expect(i, " ");
		check(i < out.size());
		char c = out[i++];
		check((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
		w = w << 4 | (uint32_t)(c <= '9' ? c - '0' : c - 'A' + 10);
	}
	expect(i, "\n");
	return w;
}

// Reads the byte named in a 'digit' message at out[i]: a printable ASCII
// character, or \x and two upper-case hexadecimal digits.
static void
named(size_t &i)
{
	if (out.compare(i, 2, "\\x") == 0) {
		i += 2;
		for (int k = 0; k < 2; k++, i++)
			check(i < out.size() && ((out[i] >= '0' && out[i] <= '9') ||
			    (out[i] >= 'A' && out[i] <= 'F')));
		return;
	}
	check(i < out.size() && out[i] >= ' ' && out[i] <= '~');
	i++;
}

// Checks one conversion, from just after "Base N equals: ".
static void
conversion(size_t &i, int outbase)
{
	uint32_t intout = 0, fracout = 0;

	check(outbase >= 2 && outbase <= 68);
	struct wordlayout l = layout(outbase);
	const int ndigits = l.ndigits, bits = l.bits;
	size_t end = out.find('\n', i);
	check(end != std::string::npos);
	std::string text = out.substr(i, end - i);
	i = end + 1;
	expect(i, "intout=");
	uint32_t dumpint = dumped(i);
	expect(i, "fracout=");
	uint32_t dumpfrac = dumped(i);
	if (text == "Number entered too large!")
		return;
	size_t point = text.find('.');
	check(point != std::string::npos && point <= (size_t)ndigits);
	check(text.size() - point - 1 == (size_t)ndigits);
	check(point == 0 || text[0] != '0');
	for (size_t k = 0; k < text.size(); k++) {
		if (k == point)
			continue;
		int v = digitvalue(text[k]);
		check(v >= 0 && v < outbase && digitchar(v) == text[k]);
		if (k < point)
			intout = intout * (uint32_t)fieldradix(l) + (uint32_t)v;
		else
			fracout |= (uint32_t)v << (32 - (k - point) * bits);
	}
	check(intout == dumpint && fracout == dumpfrac);
}

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	const char *what;

	out.clear();
	conmem((const char *)data, size, collect);
	check(dialogue() == 0);
	check(conclose(&what) == 0);

	// Nothing but printable ASCII and line breaks reaches the terminal.
	for (char c : out)
		check(c == '\n' || (c >= ' ' && c <= '~'));

	// Every number prompt is followed by a conversion, a message or the
	// next prompt, and a conversion or a message by the number prompt.
	static const char prompt[] = " Input Number: ";
	const size_t plen = sizeof prompt - 1;
	for (size_t i = out.find(prompt); i != std::string::npos;
	    i = out.find(prompt, i)) {
		i += plen;
		if (out.compare(i, 5, "Base ") == 0) {
			i += 5;
			int outbase = number(i);
			expect(i, " equals: ");
			conversion(i, outbase);
		} else if (out.compare(i, 8, "'digit' ") == 0) {
			i += 8;
			named(i);
			expect(i, " too big for base ");
			number(i);
			expect(i, "\n");
		} else if (out.compare(i, 25, "Number entered too long!\n") == 0)
			i += 25;
		else {
			// A numeral of 0, or the end of the input: every
			// other numeral is answered.
			check(out.compare(i, 14, "Enter Input Ba") == 0 ||
			    out.compare(i, std::string::npos, "\n") == 0);
			continue;
		}
		check(out.compare(i, 13, "\n\nEnter Base ") == 0);
	}
	return 0;
}
