// Drives the command line over arbitrary argument lists and standard
// input, and checks what it writes: beside the sanitizers' own checks,
// every numeral gets exactly one line on standard output (an empty one if
// it was refused, with one line on standard error), the exit status is 1
// exactly when something was refused, and with -p every line is what the
// dialogue writes after "equals: " for the same word.  The input is
// taken apart as: a byte choosing the mode, the input base, the output
// base and the number of digits, then the arguments separated by NUL
// bytes, up to two NUL bytes in a row, then standard input.  One mode in
// eight passes the arguments as they are, options or not, and checks only
// that the program ends with a status of 0, 1 or 2.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "console/console.h"
#include "dialogue/dialogue.h"
#include "numerals/numerals.h"

static std::string out, err;
static const char alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "[\\]^_`abcdefghijklmnopqrstuvwxyz";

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
	// As the main routine has it: the dialogue without arguments.
	// commandline() has getopt_long() start afresh each time.
	int status = args.size() > 1 ?
	    commandline((int)args.size(), argv.data()) : dialogue();
	check(conclose(&what) == 0);
	return status;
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

// The words of standard input, as the filter takes them, between white
// space as the console has it (bytes/bytes.h).
static std::vector<std::string>
words(const std::string &in)
{
	std::vector<std::string> w;
	size_t i = 0;

	for (;;) {
		while (i < in.size() && white((unsigned char)in[i]))
			i++;
		if (i == in.size())
			return w;
		size_t j = i;
		while (j < in.size() && !white((unsigned char)in[j]))
			j++;
		w.push_back(in.substr(i, j - i));
		i = j;
	}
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

// Checks the lines of a run over n numerals in a mode other than -f.
static void
lines(size_t n, int status)
{
	std::vector<std::string> o = split(out, '\n');
	check(o.back().empty());
	o.pop_back();
	check(o.size() == n);
	size_t empty = 0;
	for (const std::string &line : o)
		empty += line.empty();
	size_t refusals = err.empty() ? 0 : split(err, '\n').size() - 1;
	check(empty == refusals);
	check(status == (refusals > 0 ? 1 : 0));
}

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	if (size < 4)
		return 0;
	int mode = data[0] % 8;
	int inbase = MINBASE + data[1] % (MAXBASE - MINBASE + 1);
	int outbase = MINBASE + data[2] % (MAXBASE - MINBASE + 1);
	int places = data[3] % 120;
	std::string rest((const char *)data + 4, size - 4);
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
		check((status == 0) == err.empty());
		return 0;
	}
	static const char *const flags[] = { "-p", "-w", "-f" };
	if (mode >= 4)
		args.push_back(flags[mode - 4]);
	args.insert(args.end(), { "-i", std::to_string(inbase), "-o",
	    std::to_string(outbase) });
	if (mode == 1)
		args.insert(args.end(), { "-d", std::to_string(places) });
	args.push_back("--");
	args.insert(args.end(), numerals.begin(), numerals.end());
	int status = run(args, in);
	std::vector<std::string> given = numerals.empty() ? words(in) :
	    numerals;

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
				refused++;
				k++;
				continue;
			}
			check(k + 6 < o.size() && o[k + 1].rfind("base ", 0) == 0 &&
			    o[k + 6].empty());
			k += 7;
		}
		check(k == o.size() - 1);
		check(refused == (err.empty() ? 0 : split(err, '\n').size() - 1));
		check(status == (refused > 0 ? 1 : 0));
		return 0;
	}
	lines(given.size(), status);
	std::vector<std::string> o = split(out, '\n');
	if (mode == 4) {
		// -p: what the dialogue writes, for a word it takes as one.
		for (size_t i = 0; i < given.size(); i++) {
			const std::string &w = given[i];
			if (o[i].empty() || w.empty() ||
			    std::find_if(w.begin(), w.end(), [](char c) {
				    return white((unsigned char)c) != 0;
			    }) != w.end())
				continue;
			std::string d = dialogued(inbase, outbase, w);
			if (d.empty()) {
				// A value of 0: a point and zeros.
				check(o[i].find_first_not_of('0', 1) ==
				    std::string::npos && o[i][0] == '.');
				continue;
			}
			check(d == o[i]);
		}
		return 0;
	}
	if (mode < 4) {
		// The exact value: a sign only before a value that is not 0,
		// digits of the output base, and a fraction that does not end
		// in 0, of at most as many digits as asked for.
		int most = mode == 1 ? places : -1;
		for (const std::string &line : o) {
			if (line.empty())
				continue;
			size_t i = line[0] == '-', point = line.find('.');
			check(i < line.size());
			for (size_t k = i; k < line.size(); k++) {
				if (k == point)
					continue;
				const char *at = std::strchr(alphabet, line[k]);
				check(line[k] != '\0' && at != nullptr &&
				    at - alphabet < outbase);
			}
			if (point != std::string::npos) {
				check(point > i && line.back() != '0' &&
				    point + 1 < line.size());
				check(most < 0 ||
				    line.size() - point - 1 <= (size_t)most);
			}
			check(i == 0 || line.find_first_not_of("0.", 1) !=
			    std::string::npos);
		}
	}
	return 0;
}
