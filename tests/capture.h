#ifndef CAPTURE_H
#define CAPTURE_H

#include <string>

#include "console/console.h"

/* Runs f with the console writing into a string, and returns that. */
template <class F>
std::string
capture(F f, const std::string &input = "")
{
	static std::string out;
	const char *what;

	out.clear();
	conmem(input.data(), input.size(),
	    [](const char *p, size_t n) { out.append(p, n); });
	f();
	conclose(&what);
	return out;
}

#endif
