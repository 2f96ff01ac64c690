/* The module's own scope, which api.js ends: see there. */
(function () {
