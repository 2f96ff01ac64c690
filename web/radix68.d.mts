/** radix68 as an ES module: the same as radix68.d.ts declares. */
import radix68 from "./radix68.js";

export default radix68;
export declare const convert: typeof radix68.convert;
export declare const layout: typeof radix68.layout;
export declare const alphabet: typeof radix68.alphabet;
export declare const reasons: typeof radix68.reasons;
export declare const limits: typeof radix68.limits;
export type Options = radix68.Options;
export type Layout = radix68.Layout;
export type Field = radix68.Field;
export type Kind = radix68.Kind;
export type Format = radix68.Format;
export type Float = radix68.Float;
export type Problem = radix68.Problem;
export type Refusal = radix68.Refusal;
export type Answer = radix68.Answer;
export type Unanswered = radix68.Unanswered;
export type Refused = radix68.Refused;
export type One = radix68.One;
export type Several = radix68.Several;
