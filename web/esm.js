/* As an ES module, radix68 is the default export. */
export default radix68;
export const convert = radix68.convert, layout = radix68.layout,
    alphabet = radix68.alphabet, reasons = radix68.reasons,
    limits = radix68.limits;
