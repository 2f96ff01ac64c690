// Drives the command line over arbitrary argument lists and standard
// input, and checks what it writes: beside the sanitizers' own checks,
// every numeral gets exactly one line on standard output (an empty one if
// it was refused, with one line on standard error), the exit status is 1
// exactly when something was refused, and with -p every line is what the
// dialogue writes after "equals: " for the same word; two of the modes
// write and read IEEE 754 floats.  The input is
// taken apart as: a byte choosing the mode, the input base, the output
// base, the number of digits, a byte of the programmer's options and a
// width (with repeating digits asked for in its top bit), then the arguments separated by NUL bytes, up to two NUL bytes
// in a row, then standard input.  One mode in eight passes the arguments
// as they are, options or not, and checks only that the program ends
// with a status of 0, 1 or 2.

#include <getopt.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "console/console.h"
#include "dialogue/dialogue.h"
#include "numerals/answer/answer.h"

static std::string out, err;

static void
check(bool ok)
{
	if (!ok)
		abort();
}

// Runs the command line with args over the given standard input; returns
// its exit status, with out and err holding what it wrote.
static int
run(std::vector<std::string> args, const std::string &in)
{
	std::vector<char *> argv;
	const char *what;

	for (std::string &a : args)
		argv.push_back(&a[0]);
	argv.push_back(nullptr);
	out.clear();
	err.clear();
	conmem(in.data(), in.size(),
	    [](const char *p, size_t n) { out.append(p, n); },
	    [](const char *p, size_t n) { err.append(p, n); });
	// getopt_long() starts afresh, as in a program of its own: glibc's
	// forgets where it was in the last command line only at optind 0,
	// and a call with nothing to read then sets optind to 1.
	static char name[] = "radix68";
	char *none[] = { name, nullptr };
	optind = 0;
	getopt_long(1, none, "", nullptr, nullptr);
	// As the main routine has it: the dialogue without arguments.
	int status = args.size() > 1 ?
	    commandline((int)args.size(), argv.data()) : dialogue();
	check(conclose(&what) == 0);
	return status;
}

static std::vector<std::string> split(const std::string &s, char sep);

// Whether a line of standard error is the note of digits that repeat
// past the most, which refuses nothing: MAXPLACES of them, or for a
// float's exact value, the MAXLEN - 1 a numeral of them holds.  Its words
// come last, after the numeral, which may hold anything.
static bool
note(const std::string &line)
{
	for (int most : { (int)MAXPLACES, (int)MAXLEN - 1 }) {
		const std::string words = ": its digits repeat after more than " +
		    std::to_string(most) + " digits (base ";
		size_t at = line.rfind(words);
		if (at == std::string::npos || line.back() != ')')
			continue;
		std::string base = line.substr(at + words.size());
		base.pop_back();
		if (!base.empty() && base.size() <= 2 &&
		    base.find_first_not_of("0123456789") == std::string::npos)
			return true;
	}
	return false;
}

// The lines of standard error that report a refusal: all but the notes.
static size_t
refusals(void)
{
	size_t n = 0;

	for (const std::string &line : split(err, '\n'))
		n += !line.empty() && !note(line);
	return n;
}

static std::vector<std::string>
split(const std::string &s, char sep)
{
	std::vector<std::string> parts;
	size_t i = 0, j;

	while ((j = s.find(sep, i)) != std::string::npos) {
		parts.push_back(s.substr(i, j - i));
		i = j + 1;
	}
	parts.push_back(s.substr(i));
	return parts;
}

// The numerals of standard input, as the filter takes them: the words
// between white space as the console has it (bytes/bytes.h), and "" for
// each line that holds none, which blank marks; a byte-order mark at the
// very start is no word.
static std::vector<std::string>
words(std::string in, std::vector<bool> &blank)
{
	std::vector<std::string> w;
	size_t i = 0;
	bool lineword = false, linespace = false;

	if (in.compare(0, 3, "\xEF\xBB\xBF") == 0)
		in.erase(0, 3);
	while (i < in.size()) {
		unsigned char c = (unsigned char)in[i];
		if (!white(c)) {
			size_t j = i;
			while (j < in.size() && !white((unsigned char)in[j]))
				j++;
			w.push_back(in.substr(i, j - i));
			blank.push_back(false);
			lineword = true;
			i = j;
			continue;
		}
		if (c == '\n') {
			if (!lineword) {
				w.push_back("");
				blank.push_back(true);
			}
			lineword = linespace = false;
		} else
			linespace = true;
		i++;
	}
	if (linespace && !lineword) {
		w.push_back("");
		blank.push_back(true);
	}
	return w;
}

// What the dialogue writes after "equals: " for a word, up to the line
// break, or "" where it converts nothing (a value of 0, or refused).
static std::string
dialogued(int inbase, int outbase, const std::string &word)
{
	std::string in = std::to_string(inbase) + " " +
	    std::to_string(outbase) + "\n" + word + "\n0\n0\n";
	const char *what;

	out.clear();
	conmem(in.data(), in.size(),
	    [](const char *p, size_t n) { out.append(p, n); });
	check(dialogue() == 0);
	check(conclose(&what) == 0);
	size_t at = out.find(" equals: ");
	if (at == std::string::npos)
		return "";
	at += 9;
	return out.substr(at, out.find('\n', at) - at);
}

// Checks the lines of a run over n numerals in a mode other than -f, of
// which blanks are lines with no numeral, whose lines are empty too.
static void
lines(size_t n, size_t blanks, int status)
{
	std::vector<std::string> o = split(out, '\n');
	check(o.back().empty());
	o.pop_back();
	check(o.size() == n);
	size_t empty = 0;
	for (const std::string &line : o)
		empty += line.empty();
	size_t refused = refusals();
	check(empty == refused + blanks);
	check(status == (refused > 0 ? 1 : 0));
}

// Whether the dialogue reads a word as the packed filter does: digits of
// the base and points only, in the same case, with no prefix, no sign and
// no separator of the command line's.
static bool
asdialogue(const std::string &w, int base)
{
	if (w.empty() || (w.size() > 1 && w[0] == '0' &&
	    std::strchr("xXoObB", w[1]) != nullptr))
		return false;
	for (char c : w) {
		const char *at = std::strchr(alphabet, c);
		if (c != '.' && (c == '\0' || at == nullptr || at - alphabet >= base))
			return false;
	}
	return true;
}

// Checks one column of the exact value: a sign only before a value that
// is not 0, a prefix, digits of the output base with separators between
// them, and a fraction that does not end in 0, of at most most digits,
// or that ends in repeating digits in parentheses, no separator beside
// them.
static void
exactcolumn(std::string col, int outbase, int most)
{
	size_t i = col[0] == '-';
	if (col.compare(i, 2, "0x") == 0 || col.compare(i, 2, "0o") == 0 ||
	    col.compare(i, 2, "0b") == 0)
		col.erase(i, 2);
	check(col.find("'(") == std::string::npos &&
	    col.find("('") == std::string::npos &&
	    col.find("')") == std::string::npos);
	col.erase(std::remove(col.begin(), col.end(), '\''), col.end());
	size_t open = col.find('(');
	if (open != std::string::npos) {
		check(open > col.find('.') && col.find('.') != std::string::npos &&
		    col.back() == ')' && col.find(')') == col.size() - 1 &&
		    open + 2 < col.size() && col.find('(', open + 1) ==
		    std::string::npos);
		col.erase(col.size() - 1);
		col.erase(open, 1);
		// The repeat may end in 0: what is left is checked so.
		col.push_back('1');
		most = most < 0 ? most : most + 1;
	}
	size_t point = col.find('.');
	check(i < col.size());
	for (size_t k = i; k < col.size(); k++) {
		if (k == point)
			continue;
		const char *at = std::strchr(alphabet, col[k]);
		check(col[k] != '\0' && at != nullptr && at - alphabet < outbase);
	}
	if (point != std::string::npos) {
		check(point > i && col.back() != '0' && point + 1 < col.size());
		check(most < 0 || col.size() - point - 1 <= (size_t)most);
	}
	check(i == 0 || col.find_first_not_of("0.", 1) != std::string::npos);
}

// Checks a column with an exponent, as --exponent writes where that is
// shorter: a sign, a first digit that is not 0 (1 after 0x), a point and
// digits of the base that do not end in 0, then e in base 10, p after 0x
// in base 16, @ in the others, and a decimal power with its sign.
static bool
exponentcolumn(const std::string &col, int outbase)
{
	size_t i = col[0] == '-';
	const char mark = outbase == 10 ? 'e' : outbase == 16 ? 'p' : '@';
	size_t at = col.rfind(mark);
	if (at == std::string::npos)
		return false;
	int digits = outbase == 16 ? 16 : outbase;
	if (outbase == 16) {
		check(col.compare(i, 3, "0x1") == 0);
		i += 2;
	} else if (col.compare(i, 2, "0b") == 0 || col.compare(i, 2, "0o") == 0) {
		check((col[i + 1] == 'b' && outbase == 2) ||
		    (col[i + 1] == 'o' && outbase == 8));
		i += 2;
	}
	check(i < at && col[i] != '0');
	for (size_t k = i; k < at; k++) {
		if (k == i + 1 && col[k] == '.') {
			check(k + 1 < at && col[at - 1] != '0');
			continue;
		}
		const char *d = std::strchr(alphabet, col[k]);
		check(col[k] != '\0' && d != nullptr && d - alphabet < digits);
	}
	size_t k = at + 1 + (at + 1 < col.size() && col[at + 1] == '-');
	check(k < col.size() && col.find_first_not_of("0123456789", k) ==
	    std::string::npos);
	return true;
}

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	if (size < 6)
		return 0;
	int mode = data[0] % 8;
	int inbase = MINBASE + data[1] % (MAXBASE - MINBASE + 1);
	int outbase = MINBASE + data[2] % (MAXBASE - MINBASE + 1);
	int places = data[3] % 120;
	// The programmer's options, their widths kept small for speed: bit
	// 0 a width of up to 128 bits, 1 signed reading, 2 grouping, 3
	// prefixes, 4 a second output base, 5 no -i, 6 JSON.
	int extras = data[4], width = 1 + data[5] % 128;
	int second = MINBASE + (outbase * 7) % (MAXBASE - MINBASE + 1);
	std::string rest((const char *)data + 6, size - 6);
	size_t cut = rest.find(std::string(2, '\0'));
	std::string in = cut == std::string::npos ? "" : rest.substr(cut + 2);
	std::vector<std::string> numerals;
	if (cut != 0)
		numerals = split(rest.substr(0, cut), '\0');

	std::vector<std::string> args = { "radix68" };
	if (mode == 7) {
		// Arguments as they come: options, numerals or neither.
		args.insert(args.end(), numerals.begin(), numerals.end());
		int status = run(args, in);
		check(status >= 0 && status <= 2);
		check((status == 0) == (refusals() == 0));
		return 0;
	}
	static const char *const flags[] = { "-p", "-w", "-f" };
	bool exact = mode < 4, two = (extras & 16) && mode != 6;
	bool json = (extras & 64) && exact;
	if (mode >= 4)
		args.push_back(flags[mode - 4]);
	if (!(extras & 32))
		args.insert(args.end(), { "-i", std::to_string(inbase) });
	args.insert(args.end(), { "-o", std::to_string(outbase) +
	    (two ? "," + std::to_string(second) : "") });
	if (mode == 1)
		args.insert(args.end(), { "-d", std::to_string(places) });
	if (extras & 1)
		args.insert(args.end(), { "-t", std::to_string(width) });
	if ((extras & 1) && (extras & 2) && exact)
		args.push_back("-s");
	if (extras & 4)
		args.insert(args.end(), { "-g", width % 6 == 5 ? "auto" :
		    std::to_string(1 + width % 5) });
	if (extras & 8)
		args.push_back("--prefix");
	if (json)
		args.push_back("--json");
	// Modes 2 and 3 write and read floats, of the format data[3]
	// names, without what they cannot go with; 3 now and then with
	// --shortest.
	static const char *const formats[] = { "16", "b16", "32", "64", "128" };
	bool floats = mode == 2 || mode == 3;
	if (floats) {
		for (const char *o : { "-t", "-s" }) {
			auto at = std::find(args.begin(), args.end(), o);
			if (at != args.end())
				args.erase(at, at + (o[1] == 't' ? 2 : 1));
		}
		args.insert(args.end(), { mode == 2 ? "-F" : "-P",
		    formats[data[3] % 5] });
		if (mode == 3 && (data[3] & 64))
			args.push_back("--shortest");
	}
	if ((data[5] & 128) && exact && mode != 1 && !floats)
		args.push_back("-r");
	// Now and then an exponent where that is shorter, in modes 0 and 1.
	bool exponent = (data[3] & 128) && mode < 2;
	if (exponent)
		args.push_back("--exponent");
	args.push_back("--");
	args.insert(args.end(), numerals.begin(), numerals.end());
	int status = run(args, in);
	std::vector<bool> blank;
	std::vector<std::string> given = numerals.empty() ? words(in, blank) :
	    numerals;
	blank.resize(given.size(), false);
	size_t blanks = (size_t)std::count(blank.begin(), blank.end(), true);

	if (json) {
		// A JSON object a line, nothing on standard error, and status
		// 1 exactly where a line holds an error.
		std::vector<std::string> o = split(out, '\n');
		check(o.back().empty());
		o.pop_back();
		check(o.size() == given.size() && err.empty());
		bool errors = false;
		for (size_t i = 0; i < o.size(); i++) {
			const std::string &line = o[i];
			check(line.compare(0, 12, "{\"numeral\":\"") == 0 &&
			    line.back() == '}');
			check(!blank[i] || line.find("\"results\":[]}") !=
			    std::string::npos);
			errors |= line.find("\"error\":{\"kind\"") !=
			    std::string::npos;
		}
		check(status == (errors ? 1 : 0));
		return 0;
	}
	if (mode == 6) {
		// -f: a refused numeral's line is empty, and no picture
		// follows; any other has its digits, the layout, four lines
		// of bits and digits and an empty line.
		std::vector<std::string> o = split(out, '\n');
		check(o.back().empty());
		size_t k = 0, refused = 0;
		for (size_t i = 0; i < given.size(); i++) {
			check(k < o.size() - 1);
			if (o[k].empty()) {
				refused += !blank[i];
				k++;
				continue;
			}
			check(!blank[i]);
			check(k + 6 < o.size() && o[k + 1].rfind("base ", 0) == 0 &&
			    o[k + 6].empty());
			k += 7;
		}
		check(k == o.size() - 1);
		check(refused == refusals());
		check(status == (refused > 0 ? 1 : 0));
		return 0;
	}
	std::vector<std::string> o = split(out, '\n');
	check(o.back().empty());
	o.pop_back();
	check(o.size() == given.size());
	check((status == 0) == (refusals() == 0));
	if (!two)
		lines(given.size(), blanks, status);
	if (mode == 4 && !(extras & (1 | 4 | 8))) {
		// -p: what the dialogue writes, for a word it reads alike.
		for (size_t i = 0; i < given.size(); i++) {
			const std::string &w = given[i];
			std::string col = o[i].substr(0, o[i].find('\t'));
			if (col.empty() || !asdialogue(w, extras & 32 ? 10 :
			    inbase))
				continue;
			int b = extras & 32 ? 10 : inbase;
			std::string d = dialogued(b, outbase, w);
			if (d.empty()) {
				// A value of 0: a point and zeros.
				check(col.find_first_not_of('0', 1) ==
				    std::string::npos && col[0] == '.');
				continue;
			}
			check(d == col);
		}
		return 0;
	}
	if (exact) {
		int most = mode == 1 ? places : -1;
		for (const std::string &line : o) {
			if (line.empty())
				continue;
			std::vector<std::string> cols = split(line, '\t');
			check(cols.size() == (two ? 2u : 1u));
			for (size_t c = 0; c < cols.size(); c++) {
				const std::string &col = cols[c];
				// A float read may be an infinity or a NaN,
				// never grouped or prefixed, between @ from
				// base 24 up, or a negative zero, which may
				// have a prefix.
				if (mode == 3 && (col == "inf" || col == "-inf" ||
				    col == "nan" || col == "-nan" ||
				    col == "@inf@" || col == "-@inf@" ||
				    col == "@nan@" || col == "-@nan@" || col == "-0" ||
				    col == "-0x0" || col == "-0o0" || col == "-0b0"))
					continue;
				if (!col.empty() && !(exponent &&
				    exponentcolumn(col, c ? second : outbase)))
					exactcolumn(col, c ? second : outbase,
					    most);
			}
		}
	}
	return 0;
}
