/*
 * The conversions, off the main thread: a worker made from a blob of the
 * page's own code (make(), reading() and work(), whose texts stand alone),
 * to which the core is posted compiled, so that it is carried and
 * compiled once.  What is asked before the core is compiled waits for
 * it; where it cannot be, every answer says why.  From a page opened from disk only a blob can make a
 * worker, which the content policy allows (worker-src blob:).
 *
 * The newest request wins: one waits while another is worked on, and
 * takes the place of any that waited before it; work that has taken
 * longer than LONG when a newer request comes is stopped, the worker
 * ended and made anew, and the newest sent to that.  An answer that
 * a newer request has overtaken is never given.  Where no worker can be
 * made, the work is done here, after the event that asked for it.
 */
import { make } from "../module/api.js";
import { reading } from "./reading.js";
import { work } from "./work.js";

var LONG = 50;

var compiled = null, C = null, worker = null, url = null, rd = reading();
var radix68 = null;	/* the converter here, where there is no worker */
var current = null;	/* the request being worked on */
var waiting = null;	/* the newest request after it */
var sent = 0, next = 1;
var broken = null;	/* why the core could not be compiled */

function source() {
	return "\"use strict\";\nvar make = " + make + ";\nvar reading = " +
	    reading + ";\nvar work = " + work + ";\nvar C = " +
	    JSON.stringify(C) + ";\nvar radix68 = null, rd = reading();\n" +
	    "onmessage = function (e) {\n" +
	    "\tif (e.data.compiled) {\n" +
	    "\t\tradix68 = make(e.data.compiled, C);\n" +
	    "\t\treturn;\n\t}\n" +
	    "\tpostMessage({ id: e.data.id, w: work(radix68, rd, e.data.q) });\n" +
	    "};\n";
}

function begin() {
	try {
		if (url === null)
			url = URL.createObjectURL(new Blob([source()],
			    { type: "text/javascript" }));
		worker = new Worker(url);
		worker.onmessage = answered;
		worker.onerror = fallen;
		worker.postMessage({ compiled: compiled });
	} catch (e) {
		here();
	}
}

/* No worker: the work is done here from now on. */
function here() {
	worker = null;
	radix68 = radix68 || make(compiled, C);
}

/* A worker that fails (its script refused, say) is left for work here,
 * and what it was given is done again. */
function fallen(e) {
	if (e && e.preventDefault)
		e.preventDefault();
	if (worker)
		worker.terminate();
	here();
	if (current)
		send(current);
}

/* Starts the work once the core, a promise, is compiled. */
export function start(core, constants) {
	C = constants;
	core.then(function (c) {
		compiled = c;
		begin();
		var job = waiting;
		waiting = null;
		if (job)
			send(job);
	}, function (e) {
		broken = "this browser cannot unpack the converter (" +
		    String(e && e.message || e) + ")";
		if (waiting)
			refused(waiting);
		waiting = null;
	});
}

/* The answer of a request where the core could not be compiled. */
function refused(job) {
	job.then(job.q.flip ? { error: broken } : { a: rd.asked(job.q.s),
	    thrown: broken });
}

function answered(e) {
	if (!current || e.data.id !== current.id)
		return;
	var done = current;
	current = null;
	if (waiting) {
		send(waiting);
		waiting = null;
		return;
	}
	done.then(e.data.w);
}

function send(job) {
	current = job;
	sent = performance.now();
	if (worker) {
		worker.postMessage({ id: job.id, q: job.q });
		return;
	}
	/* Here, once the event that asked is over. */
	setTimeout(function () {
		answered({ data: { id: job.id, w: work(radix68, rd, job.q) } });
	}, 0);
}

/*
 * Asks for the answers of q, which then() is given unless a newer request
 * overtakes it.  Returns the request's number.
 */
export function ask(q, then) {
	var job = { id: next++, q: q, then: then };
	if (broken !== null) {
		setTimeout(function () {
			refused(job);
		}, 0);
		return job.id;
	}
	if (compiled === null) {
		waiting = job;
		return job.id;
	}
	if (current && worker && performance.now() - sent > LONG) {
		/* Work that has gone on long enough is stopped. */
		worker.terminate();
		begin();
		current = null;
	}
	if (current) {
		waiting = job;
		return job.id;
	}
	send(job);
	return job.id;
}

/* Whether a request is being worked on, or waits. */
export function working() {
	return current !== null;
}

export { rd };
