/*
 * Compares the 505-row parameter table with independent descriptions of it. A text listing is
 * parsed into rows and joined with a list of id ranges to check names, codes, sections, groups and
 * device ids; selected rows are then checked column by column. Other tests state rules that hold
 * across the table, such as value ranges, MIDI numbering, flags and unique device ids. The table
 * is only read, so the tests are independent of each other, but a changed row usually has to be
 * changed in several of these descriptions.
 */
#include "models/pembrak/model/data/MachineTypes.h"
#include "models/pembrak/model/data/ParameterTable.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace linqora::pembrak
{
namespace
{
// The unit's own listing of the table, typed from its documentation: every
// row as logical id, name, [destination code] where it has one and #device id
// where it has one outside the machines (whose ids follow their base).
const char* const kListing[] = {
    R"(0 "Error"; 1 "Error" #1; 2 "Error" #2; 3 "Error" #3; 4 "Error" #4; 5 "Error" #5; 6 "Machine Type" #6;
       7 "Solo" #8; 8 "Mute" #9; 9 "Pattern Mute" #16; 10 "Track Level" #10; 11 "Error" #11; 12 "Error" #12;
       13 "Error" #13; 14 "Error" #14; 15 "Active Track" #15; 16 "Global Mix Mode" #17; 17 "Error" #18;
       18 "Error" #19)",
    R"(19 "None" [0] #35)",
    R"(20 "Trig Note" [0] #40; 21 "Trig Note" [0] #53; 22 "Trig Velocity" [1] #41; 23 "Trig Length" [2] #42;
       24 "Micro Timing" [3] #43; 25 "Trig Condition" [5] #44; 26 "Amp Trig" [4] #54; 27 "Filter Trig" [4] #45;
       28 "LFO Trig" [7] #47)",
    R"(29 "Note 1" [8] #48; 30 "Note 2" [9] #49; 31 "Note 3" [10] #50; 32 "Note 4" [11] #51)",
    R"(33 "Trig Probability" [12] #52)",
    R"(34 "Portamento Time" [52] #55; 35 "Portamento Enabled" [53] #56)",
    R"(36 "Trig"; 37 "Modifier 1"; 38 "Modifier 2"; 39 "Modifier 3"; 40 "Modifier 4"; 41 "Trig"; 42 "Modifier 1";
       43 "Modifier 2"; 44 "Modifier 3"; 45 "Modifier 4"; 46 "Trig"; 47 "Destination"; 48 "Modifier 1";
       49 "Modifier 2"; 50 "Modifier 3"; 51 "Modifier 4"; 52 "Trig"; 53 "Destination"; 54 "Modifier 1";
       55 "Modifier 2"; 56 "Modifier 3"; 57 "Modifier 4")",
    R"(58 "Frequency" [28] #60; 59 "Gain" [29]; 60 "Resonance" [29] #61; 61 "Filter Type" [27] #62;
       62 "Filter Type" [27] #63; 63 "Env. Delay" [31] #64; 64 "Attack Time" [32] #65; 65 "Decay Time" [33] #66;
       66 "Sustain Level" [34] #67; 67 "Release Time" [35] #68; 68 "Env. Depth" [30] #69; 69 "Env. Reset" [36] #72;
       70 "Base" [37] #70; 71 "Width" [38] #71)",
    R"(72 "Delay Time" [39] #80; 73 "Attack Time" [40] #81; 74 "Hold Time" [41] #82; 75 "Decay Time" [42] #83;
       76 "Sustain Level" [43] #84; 77 "Release Time" [44] #85; 78 "Delay Send" [45] #87; 79 "Reverb Send" [46] #88;
       80 "Pan" [47] #89; 81 "Volume" [48] #90; 82 "Pre/Post FX" [49] #91; 83 "Mode" [50]; 84 "Mode" [50] #92;
       85 "Amp Env Reset" [51] #93)",
    R"(86 "Speed" [1] #210; 87 "Multiplier" [2] #211; 88 "Fade In/Out" [3] #212; 89 "Destination" [4] #213;
       90 "Waveform" [5] #214; 91 "Slew" [6] #228; 92 "Start Phase" [6] #215; 93 "Trig Mode" [7] #216;
       94 "Depth" [8] #217; 95 "Multiplier" [2] #218)",
    R"(96 "Speed" [9] #219; 97 "Multiplier" [10] #220; 98 "Fade In/Out" [11] #221; 99 "Destination" [12] #222;
       100 "Waveform" [13] #223; 101 "Slew" [14] #229; 102 "Start Phase" [14] #224; 103 "Trig Mode" [15] #225;
       104 "Depth" [16] #226; 105 "Multiplier" [10] #227)",
    R"(106 "Delay Time" [17] #100; 107 "Pingpong" [18] #101; 108 "Stereo Width" [19] #102;
       109 "Feedback Gain" [20] #103; 110 "Feedback HPF" [21] #104; 111 "Feedback LPF" [22] #105;
       112 "Reverb Send" [23] #106; 113 "Delay Mix Vol." [24]; 114 "Mix Volume" [24] #107;
       115 "Delay FX Routing" [25] #108)",
    R"(116 "Pre-delay" [27] #110; 117 "Decay Time" [28] #111; 118 "FB Shelving Freq" [29] #112;
       119 "FB Shelving Gain" [30] #113; 120 "Input HPF" [31] #114; 121 "Input LPF" [32] #115;
       122 "Reverb Mix Vol." [33]; 123 "Mix Volume" [33] #116; 124 "Reverb FX Routing" [34] #117)",
    R"(125 "Input Level" [35]; 126 "In Left/Right" [35] #170; 127 "Pan" [37]; 128 "Balance" [37] #172;
       129 "Delay Send" [38] #173; 130 "Reverb Send" [40] #175; 131 "Dual Mono" [42] #177;
       132 "In FX Routing" [43] #178)",
    R"(133 "Frequency" [45] #180; 134 "Resonance" [46] #181; 135 "Filter Type" [44] #182; 136 "Env. Depth" [47] #183;
       137 "Env. Delay" [48] #184; 138 "Attack Time" [49] #185; 139 "Decay Time" [50] #186;
       140 "Sustain Level" [51] #187; 141 "Release Time" [52] #188; 142 "Env. Reset" [53] #189;
       143 "Filter Pan" [54] #204)",
    R"(144 "Delay Time" [56] #190; 145 "Attack Time" [57] #191; 146 "Hold Time" [58] #192; 147 "Decay Time" [59] #193;
       148 "Sustain Level" [60] #194; 149 "Release Time" [61] #195; 150 "Drive" [62] #196; 151 "Delay Send" [63] #197;
       152 "Reverb Send" [64] #198; 153 "Pan" [65] #199; 154 "Volume" [66] #200; 155 "Env Depth" [68] #201;
       156 "Mode" [67] #202; 157 "Amp Env Reset" [69] #203)",
    R"(158 "Tune" [18]; 159 "Square Modulation" [19]; 160 "Triangle Mod+Fdbk" [20]; 161 "Pitch Sweep" [21];
       162 "Modulation Env" [22]; 163 "Punch" [23]; 164 "Overdrive" [26]; 165 "Decay" [25])",
    R"(166 "Tune" [18]; 167 "Inharmonicity" [19]; 168 "Mod+Fdbk" [20]; 169 "Pitch Sweep" [21];
       170 "Modulation Env" [22]; 171 "Punch" [23]; 172 "Overdrive" [26]; 173 "Decay" [25])",
    R"(174 "Tune" [18]; 175 "Radio" [19]; 176 "Modulation" [20]; 177 "Shimmer" [21]; 178 "Modulation Env" [22];
       179 "Punch" [23]; 180 "Overdrive" [26]; 181 "Decay" [25])",
    R"(182 "Tune" [18]; 183 "Inharmonicity" [19]; 184 "Modulation" [20]; 185 "Pitch Sweep" [21];
       186 "Modulation Env" [22]; 187 "Punch" [23]; 188 "Overdrive" [26]; 189 "Decay" [25])",
    R"(190 "Tune" [18]; 191 "Mod Ratio" [19]; 192 "Modulation" [20]; 193 "Feedback" [21]; 194 "Modulation Env" [22];
       195 "Punch" [23]; 196 "Overdrive" [26]; 197 "Decay" [25])",
    R"(198 "Tune" [18]; 199 "Chord/Osc Balance" [19]; 200 "Mode/Chord" [20]; 201 "Waveform" [21];
       202 "Filter Envelope" [22]; 203 "Punch" [23]; 204 "Overdrive" [26]; 205 "Decay" [25])",
    R"(206 "Tune" [18]; 207 "Inharmonicity" [19]; 208 "Freq. Complexity" [20]; 209 "Pitch Sweep" [21];
       210 "Modulation Env" [22]; 211 "Punch" [23]; 212 "Overdrive" [26]; 213 "Decay" [25])",
    R"(214 "Tune" [18]; 215 "Body Character" [19]; 216 "Balance" [20]; 217 "Spacing/Crunch" [21];
       218 "Body Envelope" [22]; 219 "Punch" [23]; 220 "Overdrive" [26]; 221 "Decay" [25])",
    R"(222 "Tune" [18]; 223 "Form" [19]; 224 "Impact" [20]; 225 "Brightness" [21]; 226 "Partial Decay" [22];
       227 "Punch" [23]; 228 "Overdrive" [26]; 229 "Decay" [25])",
    R"(230 "Tune" [18]; 231 "Detune" [19]; 232 "Balance" [20]; 233 "Sample Rate Redux" [21]; 234 "Waveform" [22];
       235 "Bit Redux" [23]; 236 "Overdrive" [26]; 237 "Decay" [25])",
    R"(238 "Tune" [18]; 239 "Noise Modulation" [19]; 240 "Detune Animation" [20]; 241 "Detune" [21];
       242 "Oscillator Mix" [22]; 243 "Fundamental Sub" [23]; 244 "Overdrive" [26]; 245 "Decay" [25])",
    R"(246 "Channel" [17] #120; 247 "Bank" [18] #121; 248 "Program" [19] #122; 249 "Pitch Bend" [21] #123;
       250 "Aftertouch" [22] #124; 251 "Mod Wheel" [23] #125; 252 "Breath Controller" [24] #126;
       253 "Sub Bank" [20] #127)",
    R"(254 "CC1 Value" [25] #130; 255 "CC2 Value" [26] #131; 256 "CC3 Value" [27] #132; 257 "CC4 Value" [28] #133;
       258 "CC5 Value" [29] #134; 259 "CC6 Value" [30] #135; 260 "CC7 Value" [31] #136; 261 "CC8 Value" [32] #137)",
    R"(262 "CC1 Select" [33] #140; 263 "CC2 Select" [34] #141; 264 "CC3 Select" [35] #142; 265 "CC4 Select" [36] #143;
       266 "CC5 Select" [37] #144; 267 "CC6 Select" [38] #145; 268 "CC7 Select" [39] #146;
       269 "CC8 Select" [40] #147)",
    R"(270 "Tune" [18]; 271 "Overdrive" [17]; 272 "Hold Time" [20]; 273 "Decay Time" [19]; 274 "Sweep Time" [21];
       275 "Snap Amount" [22]; 276 "Waveform" [23]; 277 "Tick Level" [24])",
    R"(278 "Tune" [18]; 279 "Overdrive" [17]; 280 "Hold Time" [20]; 281 "Decay Time" [19]; 282 "Sweep Time" [21];
       283 "Sweep Depth" [22]; 284 "Waveform" [23]; 285 "Transient" [24])",
    R"(286 "Tune" [18]; 287 "Overdrive" [17]; 288 "FM Amount" [20]; 289 "Decay Time" [19]; 290 "Sweep Time" [21];
       291 "FM Sweep Time" [22]; 292 "FM Decay Time" [23]; 293 "FM Tune" [24])",
    R"(294 "Tune" [18]; 295 "Overdrive" [17]; 296 "Mod Type" [20]; 297 "Decay Time" [19]; 298 "Tick Level" [24];
       299 "Mod Level" [21]; 300 "Sweep Depth" [23]; 301 "Sweep Time" [22])",
    R"(302 "Tune" [18]; 303 "Overdrive" [17]; 304 "Hold Time" [20]; 305 "Decay Time" [19]; 306 "VCO Click" [24];
       307 "Dust Level" [23]; 308 "Sweep Depth" [22]; 309 "Sweep Time" [21])",
    R"(310 "Tune" [18]; 311 "Overdrive" [17]; 312 "Hold Time" [20]; 313 "Decay Time" [19]; 314 "Tick Level" [24];
       315 "Waveform" [23]; 316 "Sweep Depth" [22]; 317 "Sweep Time" [21])",
    R"(318 "Sweep Depth" [20]; 319 "Decay Time" [19]; 320 "Overdrive" [17]; 321 "Tick Level" [21];
       322 "Noise Decay" [22]; 323 "Noise Level" [23]; 324 "Tune" [18]; 325 "Sweep Time" [24])",
    R"(326 "Tune" [18]; 327 "Osc Balance" [24]; 328 "Detune" [20]; 329 "Decay Time" [19]; 330 "Noise Decay" [22];
       331 "Snap Amount" [21]; 332 "Noise Level" [23]; 333 "Overdrive" [17])",
    R"(334 "Tune" [18]; 335 "FM Amount" [24]; 336 "FM Tune" [20]; 337 "Decay Time" [19]; 338 "Noise Decay" [22];
       339 "FM Decay Time" [21]; 340 "Noise Level" [23]; 341 "Overdrive" [17])",
    R"(342 "Tune" [18]; 343 "Overdrive" [17]; 344 "Body Decay" [19]; 345 "Noise Decay" [20]; 346 "Noise LPF" [22];
       347 "Noise Balance" [21]; 348 "Noise Reso" [24]; 349 "Noise HPF" [23])",
    R"(350 "Sweep Depth" [20]; 351 "Decay Time" [19]; 352 "Overdrive" [17]; 353 "Tick Level" [21];
       354 "Noise Level" [22]; 355 "Symmetry" [23]; 356 "Tune" [18]; 357 "Sweep Time" [24])",
    R"(358 "Osc Balance" [20]; 359 "Decay Time" [19]; 360 "Tune Osc1" [18]; 361 "Tune Osc2" [21];
       362 "Overdrive" [17]; 363 "Tick Level" [24]; 364 "Noise Level" [23]; 365 "Symmetry" [22])",
    R"(366 "Overdrive" [17]; 367 "Balance" [22]; 368 "Osc 1 Tune" [18]; 369 "Osc 2 Detune" [20];
       370 "Osc Config" [24]; 371 "Osc 2 Decay" [21]; 372 "Bend" [23]; 373 "Osc 1 Decay" [19])",
    R"(374 "Overdrive" [17]; 375 "Noise Decay" [19]; 376 "Clap Rate" [21]; 377 "Clap Number" [20];
       378 "Noise Tone" [18]; 379 "Noise Level" [22]; 380 "Random Claps" [23]; 381 "Clap Decay" [24])",
    R"(382 "Overdrive" [17]; 383 "Decay Time" [19]; 384 "Tune" [18]; 385 "Noise Color" [20])",
    R"(386 "Overdrive" [17]; 387 "Decay Time" [19]; 388 "Tune" [18]; 389 "Noise Color" [20])",
    R"(390 "Overdrive" [17]; 391 "Tune" [18]; 392 "Decay" [19]; 393 "Noise Color" [20]; 394 "Tone" [21])",
    R"(395 "Overdrive" [17]; 396 "Decay Time" [19]; 397 "Tune" [18]; 398 "Detune" [20])",
    R"(399 "Overdrive" [17]; 400 "Decay Time" [19]; 401 "Tune" [18]; 402 "Color" [20])",
    R"(403 "Overdrive" [17]; 404 "Decay Time" [19]; 405 "Tune" [18]; 406 "Color" [20])",
    R"(407 "Overdrive" [17]; 408 "Decay Time" [19]; 409 "Tune" [18]; 410 "Tone" [20]; 411 "Transient Decay" [21];
       412 "Color" [25])",
    R"(413 "Overdrive" [17]; 414 "Decay Time" [19]; 415 "Tune" [18]; 416 "Detune" [20])",
    R"(417 "Overdrive" [17]; 418 "Tune" [18]; 419 "Tail Decay" [19]; 420 "Hit Decay" [21]; 421 "Cymbal Type" [20];
       422 "Hit" [22]; 423 "Timbre" [23]; 424 "Wash" [24])",
    R"(425 "Overdrive" [17]; 426 "Decay Time" [19]; 427 "Tune" [18]; 428 "Tone" [20]; 429 "Transient Decay" [21];
       430 "Osc Reset" [22]; 431 "Noise Level" [23]; 432 "Noise Decay" [24])",
    R"(433 "LP Freq" [18]; 434 "LP Reso" [21]; 435 "HP Freq" [20]; 436 "Attack" [22]; 437 "Sweep Time" [23];
       438 "Sweep Depth" [24]; 439 "Decay" [19]; 440 "Level" [17])",
    R"(441 "Attack Time" [18]; 442 "Hold Time" [20]; 443 "Decay Shape" [21]; 444 "Decay Time" [19];
       445 "Repeat Time" [22]; 446 "Repeat Count" [23]; 447 "Polarity" [24]; 448 "Level" [17])",
    R"(449 "Overdrive" [17]; 450 "Decay" [19]; 451 "Noise Level" [21]; 452 "Tune" [18]; 453 "Osc 2 Detune" [20];
       454 "Waveform 1" [22]; 455 "Waveform 2" [23]; 456 "Osc 2 Level" [24])",
    R"(457 "Pulse Gen 1" [14] #668; 458 "Pulse Gen 2" [15] #669; 459 "Euclidean Mode" [16] #670;
       460 "Rotation Gen 1" [17] #671; 461 "Rotation Gen 2" [18] #672; 462 "Track Rotation" [19] #673;
       463 "Bool Operator" [20] #674; 464 "Track Length" [21])",
    R"(465 "Tune" [18]; 466 "Waveform" [23]; 467 "Speed" [24]; 468 "Decay" [19]; 469 "Offset2" [20];
       470 "Offset3" [21]; 471 "Offset4" [22]; 472 "Overdrive" [17])",
    R"(473 "Tune" [18]; 474 "Overdrive" [17]; 475 "Hold Time" [20]; 476 "Decay Time" [19]; 477 "Impact" [24];
       478 "Waveform" [23]; 479 "Sweep Depth" [22]; 480 "Sweep Time" [21])",
    R"(481 "Tune" [18]; 482 "Overdrive" [17]; 483 "Body Decay" [19]; 484 "Noise Decay" [20]; 485 "Hold Time" [22];
       486 "Noise Level" [21]; 487 "Impact" [24]; 488 "Sweep Depth" [23])",
    R"(489 "Overdrive" [17]; 490 "Osc1 Freq" [18]; 491 "Decay Time" [19]; 492 "Osc2 Freq" [20];
       493 "Osc3 Freq" [21]; 494 "Osc4 Freq" [22]; 495 "Osc5 Freq" [23]; 496 "Osc6 Freq" [24])",
    R"(497 "Tune 1" [18]; 498 "Sample 1" [19]; 499 "Filter 1" [20]; 500 "Mix" [21]; 501 "Tune 2" [22];
       502 "Sample 2" [23]; 503 "Overdrive" [26]; 504 "Decay 1" [25])",
};

struct Listed
{
    std::string name;
    // -1 is also what the table stores for a row without a destination code, so the two compare
    // directly.
    int code = -1;
    // 0 means that the listing gives no device id. For a machine row this is normal and the
    // expected id is computed from its section's base instead.
    int deviceId = 0;
};

// Turns the listing into rows keyed by logical id. Text between entries, such as semicolons and
// line breaks, is skipped because the iterator searches for the next match. A malformed entry is
// therefore passed over silently or loses its optional parts; the size check in the test that
// calls this catches lost rows.
std::map<int, Listed> parseListing()
{
    // The groups are id, name, optional code and optional device id. The custom raw string
    // delimiter is needed because the pattern itself contains a parenthesis followed by a quote,
    // which would end a plain raw string.
    static const std::regex entry{R"re((\d+) "([^"]*)"(?: \[(\d+)\])?(?: #(\d+))?)re"};
    std::map<int, Listed> rows;
    for (const char* text : kListing)
    {
        // The matches point into this string, so it has to be a named object that outlives the
        // iterator.
        const std::string block{text};
        for (auto it = std::sregex_iterator(block.begin(), block.end(), entry); it != std::sregex_iterator(); ++it)
        {
            const auto& m = *it;
            // The matched checks come first because an absent group yields an empty string, on
            // which std::stoi throws. The entry for id 59, "Gain" [29], becomes code 29 with
            // device id 0, and id 36, "Trig", gets code -1 and device id 0.
            Listed listed{m[2].str(), m[3].matched ? std::stoi(m[3].str()) : -1,
                          m[4].matched ? std::stoi(m[4].str()) : 0};
            // A repeated id overwrites the earlier entry, which shows up as a listing of fewer
            // than 505 rows.
            rows[std::stoi(m[1].str())] = listed;
        }
    }
    return rows;
}

// Where each section's rows lie and, for the machines, their group text and
// the first device id.
struct SectionRange
{
    // For a machine this equals the machine type number. A section may own several separate
    // ranges: 61 covers ids 20 to 28, 33 and 457 to 464.
    int section;
    // The group text doesn't identify a section, since "Filter" belongs to both 47 and 53 and
    // "Amp" to both 45 and 54.
    const char* group;
    int first;
    // Inclusive, so a range of one row has the same first and last id.
    int last;
    // Device ids run on from the base in step with the logical ids: BDMD starts at 301 with id
    // 158, so its last row, id 165, has 308.
    int deviceBase; // machines only, else 0
};
// The ranges follow the ids and join without gaps from 0 to 504. Section numbers jump about in
// that order, and so do the device bases: SSAW has 700 between BITS with 390 and BDHD with 400.
const SectionRange kSections[] = {
    {-1, "", 0, 18, 0},          {62, "", 19, 19, 0},        {61, "", 20, 28, 0},        {55, "", 29, 32, 0},
    {61, "", 33, 33, 0},         {48, "Portamento", 34, 35, 0}, {63, "", 36, 57, 0},     {47, "Filter", 58, 71, 0},
    {45, "Amp", 72, 85, 0},      {59, "LFO1", 86, 95, 0},    {60, "LFO2", 96, 105, 0},   {50, "Delay", 106, 115, 0},
    {49, "Reverb", 116, 124, 0}, {52, "Ext-in", 125, 132, 0}, {53, "Filter", 133, 143, 0}, {54, "Amp", 144, 157, 0},
    {0, "BDMD", 158, 165, 301},  {1, "SDBA", 166, 173, 311}, {2, "CYAL", 174, 181, 321}, {3, "PCCA", 182, 189, 331},
    {4, "SYTN", 190, 197, 341},  {5, "SYCH", 198, 205, 351}, {6, "SDVN", 206, 213, 361}, {7, "CPVN", 214, 221, 371},
    {36, "TOY", 222, 229, 380},  {37, "BITS", 230, 237, 390}, {38, "SSAW", 238, 245, 700}, {56, "Src", 246, 253, 0},
    {57, "CC", 254, 261, 0},     {58, "", 262, 269, 0},      {8, "BDHD", 270, 277, 400}, {9, "BDCL", 278, 285, 410},
    {10, "BDFM", 286, 293, 420}, {11, "BDPL", 294, 301, 430}, {12, "BDSI", 302, 309, 440}, {13, "BDSH", 310, 317, 450},
    {14, "SDHD", 318, 325, 460}, {15, "SDCL", 326, 333, 470}, {16, "SDFM", 334, 341, 480}, {17, "SDNA", 342, 349, 490},
    {18, "RSHD", 350, 357, 500}, {19, "RSCL", 358, 365, 510}, {20, "DUAL", 366, 373, 520}, {21, "CPCL", 374, 381, 530},
    {22, "CHCL", 382, 385, 540}, {23, "OHCL", 386, 389, 550}, {24, "CYCL", 390, 394, 560}, {25, "CBCL", 395, 398, 570},
    {26, "CHMT", 399, 402, 580}, {27, "OHMT", 403, 406, 590}, {28, "CYMT", 407, 412, 600}, {29, "CBMT", 413, 416, 610},
    {30, "CYRD", 417, 424, 620}, {31, "HHBA", 425, 432, 630}, {32, "NOIS", 433, 440, 640}, {33, "PULS", 441, 448, 650},
    {39, "SYRA", 449, 456, 660}, {61, "Euclidean", 457, 464, 0}, {40, "SCHP", 465, 472, 680},
    {41, "BD AC", 473, 480, 690}, {42, "SD AC", 481, 488, 710}, {43, "HLAB", 489, 496, 720},
    {44, "SAMP", 497, 504, 728},
};

bool isMachineSection(int section)
{
    // The upper bound is the last machine type. Callers use a section that passes as an index into
    // the machine names, so it must stay in step with kMachineTypeCount.
    return section >= 0 && section <= 44;
}

TEST(ParameterTable, EveryRowHasTheListedNameCodeSectionGroupAndDeviceId)
{
    const auto listing = parseListing();
    // Has to hold before the loop, because listing.at() below throws for an id that the parser
    // didn't find.
    ASSERT_EQ(listing.size(), 505u) << "the listing itself is complete";
    int covered = 0;
    for (const auto& range : kSections)
    {
        // covered advances along with the id, so it counts the rows visited across all ranges.
        for (int id = range.first; id <= range.last; ++id, ++covered)
        {
            const auto& row = getParameterTableEntry(id);
            const auto& listed = listing.at(id);
            EXPECT_EQ(row.name, listed.name) << id;
            EXPECT_EQ(row.destinationCode, listed.code) << id;
            EXPECT_EQ(row.section, range.section) << id;
            EXPECT_STREQ(row.group, range.group) << id;
            // A nonzero base marks a machine, whose ids are computed; for the other rows the
            // parsed id counts. Row 402 gives 580 + (402 - 399) = 583, while row 58 takes 60 from
            // the listing.
            const int expectedDevice = range.deviceBase != 0 ? range.deviceBase + (id - range.first) : listed.deviceId;
            EXPECT_EQ(row.deviceParameterId, expectedDevice) << id;
        }
    }
    // Leaving a range out of the section list would otherwise pass unnoticed, since its rows would
    // never be visited.
    EXPECT_EQ(covered, kParameterTableSize);
    // States one computed id as a plain number, independent of the base arithmetic above.
    EXPECT_EQ(getParameterTableEntry(158).deviceParameterId, 301);
}

// Rows whose every column the unit documents, on the table's own scale.
struct Telling
{
    int id;
    int section;
    int code;
    // Minimum, maximum and default share one scale on which a whole step is 256. A maximum of
    // 32512 is step 127, and a track level default of 25600 is step 100.
    int minimum;
    int maximum;
    int defaultValue;
    // Compared only as zero or nonzero. Rows with it set may hold values between whole steps: the
    // BDHD tune default of 15488 is 60.5 steps.
    int highResolution;
    int cc;
    // The fine half of a controller pair. Row 1 has 1 and 33, 32 apart, but row 86 has 102 and 60,
    // so the low number can't be derived from the high one.
    int ccLow;
    // The combined number as nrpn() returns it, with -1 for a row that has none.
    int nrpn;
    int deviceId;
    // The bits overlap: 0xE00 includes those of 0x600, which in turn includes 0x200. Comparing
    // whole values therefore tells more than testing a single bit would.
    int flags;
    const char* name;
    const char* group;
};
constexpr int no = -1;
// Several entries are pairs with the same destination code, such as 59 and 60, 61 and 62, 83 and
// 84, 91 and 92 or 113 and 114. They show what tells such rows apart: in three of these pairs the
// earlier row has no device id, and in three it lacks the MIDI numbers of its partner.
const Telling kTelling[] = {
    {0, -1, no, 0, 0, 0, 0, no, no, no, 0, 0, "Error", ""},
    {1, -1, no, 0, 0, 0, 1, 1, 33, no, 1, 0, "Error", ""},
    {3, -1, no, 0, 0, 0, 1, 6, 38, no, 3, 0, "Error", ""},
    {6, -1, no, 0, 0, 0, 0, 15, no, 231, 6, 0, "Machine Type", ""},
    {7, -1, no, 0, 256, 0, 0, no, no, no, 8, 0, "Solo", ""},
    {8, -1, no, 0, 256, 0, 0, no, no, no, 9, 0, "Mute", ""},
    {9, -1, no, 0, 256, 0, 0, no, no, no, 16, 0, "Pattern Mute", ""},
    {10, -1, no, 0, 32512, 25600, 0, 95, no, 228, 10, 0, "Track Level", ""},
    {11, -1, no, 0, 0, 0, 1, 99, 98, no, 11, 0, "Error", ""},
    {15, -1, no, 0, 3840, 0, 0, no, no, no, 15, 0, "Active Track", ""},
    {16, -1, no, 0, 32512, 0, 0, no, no, no, 17, 0, "Global Mix Mode", ""},
    {17, -1, no, 16128, 16384, 16128, 0, 64, no, no, 18, 0, "Error", ""},
    {19, 62, 0, 0, 32512, 0, 0, no, no, no, 35, 0xE00, "None", ""},
    {20, 61, 0, 0, 21504, 15360, 0, 3, no, 384, 40, 0, "Trig Note", ""},
    {21, 61, 0, 0, 32512, 15360, 0, 3, no, 384, 53, 0, "Trig Note", ""},
    {58, 47, 28, 0, 32512, 32512, 1, no, no, no, 60, 0xE00, "Frequency", "Filter"},
    {59, 47, 29, 0, 32512, 0, 1, no, no, no, 0, 0xE00, "Gain", "Filter"},
    {60, 47, 29, 0, 32512, 0, 1, 75, no, 149, 61, 0xE00, "Resonance", "Filter"},
    {61, 47, 27, 0, 1792, 0, 0, 76, no, 150, 62, 0, "Filter Type", "Filter"},
    {62, 47, 27, 0, 1792, 0, 0, 76, no, 150, 63, 0, "Filter Type", "Filter"},
    {70, 47, 37, 0, 32512, 0, 0, 26, no, 178, 70, 0xE00, "Base", "Filter"},
    {71, 47, 38, 0, 32512, 32512, 0, 27, no, 179, 71, 0xE00, "Width", "Filter"},
    {83, 45, 50, 0, 256, 256, 0, 87, no, 182, 0, 0, "Mode", "Amp"},
    {84, 45, 50, 0, 256, 0, 0, 87, no, 182, 92, 0, "Mode", "Amp"},
    {86, 59, 1, 0, 32766, 28672, 1, 102, 60, 160, 210, 0x600, "Speed", "LFO1"},
    {87, 59, 2, 0, 5888, 256, 0, 103, no, 161, 211, 0x600, "Multiplier", "LFO1"},
    {89, 59, 4, 0, 32512, 0, 0, 105, no, 163, 213, 0x20000, "Destination", "LFO1"},
    {90, 59, 5, 0, 1536, 256, 0, 106, no, 164, 214, 0x600, "Waveform", "LFO1"},
    {91, 59, 6, 0, 32512, 0, 0, no, no, no, 228, 0, "Slew", "LFO1"},
    {92, 59, 6, 0, 32512, 0, 0, 107, no, 165, 215, 0x600, "Start Phase", "LFO1"},
    {95, 59, 2, 0, 2816, 256, 0, 103, no, 161, 218, 0x600, "Multiplier", "LFO1"},
    {97, 60, 10, 0, 5888, 768, 0, 113, no, 169, 220, 0x200, "Multiplier", "LFO2"},
    {105, 60, 10, 0, 2816, 768, 0, 113, no, 169, 227, 0x200, "Multiplier", "LFO2"},
    {113, 50, 24, 0, 32512, 28160, 1, no, no, no, 0, 0, "Delay Mix Vol.", "Delay"},
    {114, 50, 24, 0, 32512, 28160, 1, 28, no, 263, 107, 0xE00, "Mix Volume", "Delay"},
    {158, 0, 18, 10240, 22528, 16384, 1, 17, no, 129, 301, 0xE00, "Tune", "BDMD"},
    {159, 0, 19, 0, 32512, 2560, 0, 21, no, 133, 302, 0xE00, "Square Modulation", "BDMD"},
    {163, 0, 23, 0, 256, 0, 0, 19, no, 131, 306, 0xE00, "Punch", "BDMD"},
    {164, 0, 26, 0, 32512, 0, 0, 24, no, 136, 307, 0xE00, "Overdrive", "BDMD"},
    {165, 0, 25, 0, 32512, 16384, 0, 20, no, 132, 308, 0xE00, "Decay", "BDMD"},
    {270, 8, 18, 10240, 22528, 15488, 1, 17, no, 129, 400, 0xE00, "Tune", "BDHD"},
    {271, 8, 17, 0, 32512, 0, 0, 24, no, 136, 401, 0xE00, "Overdrive", "BDHD"},
    {276, 8, 23, 0, 512, 0, 0, 21, no, 133, 406, 0xE00, "Waveform", "BDHD"},
    {402, 26, 20, 0, 32512, 32512, 0, no, no, no, 583, 0, "Color", "CHMT"},
    {464, 61, 21, 512, 16384, 4096, 0, no, no, no, 0, 0, "Track Length", "Euclidean"},
    {504, 44, 25, 0, 32512, 32512, 0, no, no, no, 735, 0xE00, "Decay 1", "SAMP"},
};

int ccOf(const ParameterTableEntry& row)
{
    // Translates the table's own marker for a missing controller into the -1 used in the expected
    // rows.
    return row.hasControlChange() ? row.controlChange : -1;
}
int ccLowOf(const ParameterTableEntry& row)
{
    // Tested separately from the main controller, because a row can have that one without a low
    // part: row 87 has controller 103 and no low number.
    return row.controlChangeLow == kNoControlChange ? -1 : row.controlChangeLow;
}

TEST(ParameterTable, TellingRowsInFull)
{
    for (const auto& t : kTelling)
    {
        const auto& row = getParameterTableEntry(t.id);
        if (t.id == 504)
        {
            // Its MIDI numbers follow the machine rule; the rest is documented.
            EXPECT_EQ(row.nrpn(), ccOf(row) + 112);
        }
        else
        {
            EXPECT_EQ(ccOf(row), t.cc) << t.id;
            EXPECT_EQ(ccLowOf(row), t.ccLow) << t.id;
            EXPECT_EQ(row.nrpn(), t.nrpn) << t.id;
        }
        EXPECT_EQ(row.section, t.section) << t.id;
        EXPECT_EQ(row.destinationCode, t.code) << t.id;
        EXPECT_EQ(row.minimum, t.minimum) << t.id;
        EXPECT_EQ(row.maximum, t.maximum) << t.id;
        EXPECT_EQ(row.defaultValue, t.defaultValue) << t.id;
        // Both sides are reduced to a truth value, so any nonzero marker in the table is accepted.
        EXPECT_EQ(row.highResolution != 0, t.highResolution != 0) << t.id;
        EXPECT_EQ(row.deviceParameterId, t.deviceId) << t.id;
        EXPECT_EQ(row.flags, t.flags) << t.id;
        EXPECT_STREQ(row.name, t.name) << t.id;
        EXPECT_STREQ(row.group, t.group) << t.id;
        // The reserved column depends on the NRPN: 0 where the row has one, 0xFFFF where it
        // hasn't. Adding an NRPN to a row means changing this column as well.
        EXPECT_EQ(row.reserved, row.hasNrpn() ? 0 : 0xFFFF) << t.id;
    }
    EXPECT_STREQ(getParameterTableEntry(0).shortName, "ERR");
}

TEST(ParameterTable, LookupOutsideTheTableFallsBackToRowZero)
{
    // Kept as an address so that the checks below ask for the very same row, not merely one with
    // equal contents.
    const auto* fallback = &getParameterTableEntry(0);
    // 505 is the first id past the end, and the negative ids must be caught as well and not wrap
    // into the table.
    for (int id : {505, -1, 1000, -505})
        EXPECT_EQ(&getParameterTableEntry(id), fallback) << id;
    // The last valid id must still reach its own row, which catches a bound that is one too low.
    EXPECT_NE(&getParameterTableEntry(504), fallback);
}

TEST(ParameterTable, DeviceIdsAreUniqueAndThirtyRowsHaveNone)
{
    std::set<int> withoutId;
    // Maps each device id to the first row seen with it, so that a failure can name both rows.
    std::map<int, int> owner;
    int largest = 0;
    for (int id = 0; id < kParameterTableSize; ++id)
    {
        const int device = getParameterTableEntry(id).deviceParameterId;
        // 0 means no device id and may occur many times, so these rows are collected separately
        // and kept out of the uniqueness check.
        if (device == 0)
        {
            withoutId.insert(id);
            continue;
        }
        // emplace() leaves an existing entry alone and reports false, so owner still names the
        // earlier row when the message is written.
        EXPECT_TRUE(owner.emplace(device, id).second) << "device id " << device << " on " << owner[device] << " and " << id;
        largest = std::max(largest, device);
    }
    // Rows 59, 83, 113, 122, 125 and 127 each share a destination code with the row right after
    // them, and that later row carries the device id. With row 0, row 464 and the 22 modifier rows
    // this makes 30.
    std::set<int> expected{0, 59, 83, 113, 122, 125, 127, 464};
    for (int id = 36; id <= 57; ++id)
        expected.insert(id);
    EXPECT_EQ(withoutId, expected);
    EXPECT_EQ(withoutId.size(), 30u);
    // 505 rows less 30. The device id lookup in ParameterMapsTest expects the same 475 nonzero
    // entries.
    EXPECT_EQ(owner.size(), 475u);
    // The device id lookup accepts ids up to this one and complains from 736 on, so a larger id in
    // the table moves that limit too.
    EXPECT_EQ(largest, 735);
    // A gap inside the range, which the device id lookup must answer with 0.
    EXPECT_EQ(owner.count(7), 0u) << "no row carries device id 7";
}

TEST(ParameterTable, MidiNumbersFlagsAndValueShapesFollowTheUnitsRules)
{
    // Machine parameters that can't be reached over MIDI. They also have no flags, and with them
    // taken out, 306 of the 315 machine rows remain for the numbering checks.
    const std::set<int> withoutMidi{402, 406, 412, 431, 432, 442, 443, 445, 446};
    // The check below works both ways: these rows must have a low controller and no other row may
    // have one.
    const std::set<int> withLow{1, 2, 3, 11, 86, 94, 96, 104};
    // A row with a new combination of flags fails until the value is added here.
    const std::set<int> knownFlags{0, 0x200, 0x600, 0xE00, 0x10000, 0x20000};
    int modulatableMachineRows = 0;
    // One set of controllers per machine section. Different machines reuse the same controllers,
    // so a single set for the whole table would report false duplicates.
    std::map<int, std::set<int>> ccsPerMachine;
    for (int id = 0; id < kParameterTableSize; ++id)
    {
        const auto& row = getParameterTableEntry(id);
        EXPECT_EQ(knownFlags.count(row.flags), 1u) << id;
        EXPECT_EQ(row.controlChangeLow != kNoControlChange, withLow.count(id) == 1) << id;
        EXPECT_LE(row.minimum, row.defaultValue) << id;
        EXPECT_LE(row.defaultValue, row.maximum) << id;
        // Without high resolution a value has to be a whole step. A default of 16384 passes as 64
        // steps, while 15488 leaves a remainder of 128 and is allowed only on a high-resolution
        // row.
        if (row.highResolution == 0)
        {
            EXPECT_EQ(row.minimum % 256, 0) << id;
            EXPECT_EQ(row.maximum % 256, 0) << id;
            EXPECT_EQ(row.defaultValue % 256, 0) << id;
        }
        // 32767 is the largest signed 16-bit number. The widest ranges in the rows tested here end
        // at 32766.
        EXPECT_LE(row.maximum, 32767) << id << ": a value travels as 16 bits";
        if (isMachineSection(row.section))
        {
            // These ten codes are the columns of a machine's row in the parameter maps. Since the
            // column is the code less 17, a code outside the range would fall outside that row.
            EXPECT_GE(row.destinationCode, 17) << id;
            EXPECT_LE(row.destinationCode, 26) << id;
            if (withoutMidi.count(id) != 0)
            {
                EXPECT_FALSE(row.hasControlChange()) << id;
                EXPECT_FALSE(row.hasNrpn()) << id;
                EXPECT_EQ(row.flags, 0) << id;
                // Leaves before the numbering checks, which rows without a controller or NRPN
                // couldn't meet, and keeps them out of the count.
                continue;
            }
            // The range 16 to 25 and the offset of 112 put the NRPNs at 128 to 137. These are the
            // same limits outside which fillParameterMaps() prints an error for a machine row.
            EXPECT_GE(row.controlChange, 16) << id;
            EXPECT_LE(row.controlChange, 25) << id;
            EXPECT_EQ(row.nrpn(), row.controlChange + 112) << id;
            EXPECT_EQ(row.flags, kFlagsModulatable) << id;
            // With only ten controllers to share out, no machine can have more than ten parameters
            // with MIDI numbers.
            EXPECT_TRUE(ccsPerMachine[row.section].insert(row.controlChange).second)
                << id << ": one controller per parameter of a machine";
            ++modulatableMachineRows;
        }
        else
        {
            if (row.hasControlChange())
            {
                // 127 is the highest controller number in MIDI.
                EXPECT_LE(row.controlChange, 127) << id;
            }
            if (row.hasNrpn())
            {
                EXPECT_LE(row.nrpn(), 399) << id;
            }
        }
    }
    // 315 machine rows less the nine without MIDI numbers. It equals the number of parameters in
    // all machine lists together, as counted in MachineTypesTest.
    EXPECT_EQ(modulatableMachineRows, 306);

    // LFO 1 and LFO 2 flags: the page entries, the destination, the slew.
    for (int id = 86; id <= 105; ++id)
    {
        const auto& row = getParameterTableEntry(id);
        const bool lfo1 = id <= 95;
        // Starts from the page flags of the LFO that owns the row and replaces them for four rows:
        // the destinations 89 and 99 and the slews 91 and 101. The additional multipliers 95 and
        // 105 keep the page flags.
        int expected = lfo1 ? kFlagsLfo1Page : kFlagsLfo2Page;
        if (id == 89)
            expected = kFlagsLfo1Destination;
        else if (id == 99)
            expected = kFlagsLfo2Destination;
        else if (id == 91 || id == 101)
            expected = 0;
        EXPECT_EQ(row.flags, expected) << id;
    }
}

// Ranges and defaults that the data objects and the panels depend on.
TEST(ParameterTable, ValuesTheDataObjectsAndPanelsRelyOn)
{
    struct Shape
    {
        int id;
        int minimum;
        int maximum;
        int defaultValue;
        int highResolution;
        // Used only to label a failure; it isn't compared with anything in the table.
        const char* what;
    };
    // For a list of choices the maximum is the last index times 256, so the number of choices is
    // maximum / 256 + 1. 2816 gives 12, six waveforms with and without reset; 14080 gives 56, off
    // plus 11 types of 5 levels; 20224 gives 80. Tunes are centred on 16384, or step 64: 10240 to
    // 22528 is 24 steps either way, 8192 to 24576 is 32 and 12288 to 20480 is 16.
    const Shape shapes[] = {
        {73, 0, 32512, 0, 0, "Sound_AmpAttack"},
        {74, 0, 32512, 16384, 0, "Sound_AmpHold"},
        {75, 0, 32512, 32512, 0, "Sound_AmpDecay"},
        {76, 0, 32512, 25600, 0, "Sound_AmpSustain"},
        {77, 0, 32512, 8192, 0, "Sound_AmpRelease"},
        {78, 0, 32512, 0, 0, "Sound_AmpDelaySend"},
        {79, 0, 32512, 0, 0, "Sound_AmpReverbSend"},
        {80, 0, 32512, 16384, 0, "Sound_AmpPan"},
        {81, 0, 32512, 28160, 0, "Sound_AmpVolume"},
        {82, 0, 256, 256, 0, "Sound_AmpPrePost"},
        {84, 0, 256, 0, 0, "Sound_AmpMode"},
        {85, 0, 256, 256, 0, "Sound_EnvReset"},
        {145, 0, 32512, 0, 0, "FX_AmpAttack"},
        {146, 0, 32512, 32512, 0, "FX_AmpHold"},
        {147, 0, 32512, 16384, 0, "FX_AmpDecay"},
        {148, 0, 32512, 25600, 0, "FX_AmpSustain"},
        {149, 0, 32512, 16384, 0, "FX_AmpRelease"},
        {154, 0, 32512, 28160, 0, "FX_AmpVolume"},
        {151, 0, 32512, 0, 0, "FX_AmpDelay2Send"},
        {152, 0, 32512, 0, 0, "FX_AmpReverbSend"},
        {153, 0, 32512, 16384, 0, "FX_AmpBalance"},
        {155, 0, 32512, 16384, 0, "FX_AmpEnvelopeDepth"},
        {157, 0, 256, 256, 0, "FX_AmpEnvReset"},
        {156, 0, 512, 0, 0, "FX_AmpMode"},
        {94, 0, 32766, 16384, 1, "LFO 1 depth"},
        {96, 0, 32766, 28672, 1, "LFO 2 speed"},
        {104, 0, 32766, 16384, 1, "LFO 2 depth"},
        {278, 10240, 22528, 16384, 1, "Sound_BdClassicTune, a high-resolution knob"},
        {360, 10240, 22528, 16384, 1, "Sound_RsClassicTune1"},
        {361, 8192, 24576, 16384, 1, "Sound_RsClassicTune2, the wider one"},
        {369, 12288, 20480, 16384, 1, "Sound_DVCOOsc2Detune"},
        {453, 10240, 22528, 16384, 0, "Sound_VCOOsc2Detune, a 7-bit knob"},
        {384, 0, 32512, 16384, 0, "Sound_ChClassicTune, a 7-bit tune"},
        {293, 0, 32512, 16384, 0, "Sound_BdFmFmTune"},
        {490, 0, 32512, 0, 1, "Sound_HhLabTune1"},
        {284, 0, 512, 0, 0, "Sound_BdClassicWaveform: three waveforms"},
        {315, 0, 2816, 0, 0, "Sound_BdSharpWaveform: six, with and without reset"},
        {478, 0, 2816, 0, 0, "Sound_BdAcousticWaveform"},
        {285, 0, 14080, 0, 0, "Sound_BdClassicTransient: off and 11 types of 5 levels"},
        {296, 0, 256, 0, 0, "Sound_BdPlasticModulationType"},
        {421, 0, 768, 0, 0, "Sound_CyRideType: four types"},
        {447, 0, 256, 0, 0, "Sound_ImpulsePolarity"},
        {430, 0, 256, 0, 0, "Sound_HhBasicOscReset"},
        {370, 0, 20224, 0, 0, "Sound_DVCOOscConfig: 80 configurations"},
        {454, 0, 2816, 0, 0, "Sound_VCOWaveform1"},
        {455, 0, 1536, 0, 0, "Sound_VCOWaveform2"},
        {243, 0, 512, 0, 0, "Sound_SuperSawOscSub"},
        {200, 0, 9472, 0, 0, "Sound_MCChordModeChord: 38 chords"},
        {191, 0, 32512, 0, 0, "Sound_MCToneModRatio: 128 ratios"},
        {171, 0, 256, 0, 0, "Sound_MCSnarePunch, an on/off button"},
        {467, 0, 16896, 0, 0, "Sound_SyChipSpeed"},
        {469, 10240, 22528, 16384, 0, "Sound_SyChipOffset2: centre is off"},
        {35, 0, 256, 0, 0, "Sound_Portamento_Enabled"},
    };
    for (const auto& s : shapes)
    {
        const auto& row = getParameterTableEntry(s.id);
        EXPECT_EQ(row.minimum, s.minimum) << s.what;
        EXPECT_EQ(row.maximum, s.maximum) << s.what;
        EXPECT_EQ(row.defaultValue, s.defaultValue) << s.what;
        EXPECT_EQ(row.highResolution != 0, s.highResolution != 0) << s.what;
    }
}

TEST(ParameterTable, MachineRowsUseTheirMachinesGroupAndCodes)
{
    // The group text differs from the machine's code for four machines.
    for (int id = 0; id < kParameterTableSize; ++id)
    {
        const auto& row = getParameterTableEntry(id);
        // Skips the rows whose section isn't a machine type, as the name table below is indexed by
        // it.
        if (!isMachineSection(row.section))
            continue;
        const std::string code{machineTypeNames[static_cast<std::size_t>(row.section)].code};
        // Sections whose group text differs from the machine's code: type 38, for instance, has
        // the code SYSW but the group SSAW. A renamed machine code needs either the same change in
        // the group or an entry here.
        const std::map<int, std::string> renamed{{38, "SSAW"}, {41, "BD AC"}, {42, "SD AC"}, {44, "SAMP"}};
        const auto it = renamed.find(row.section);
        // Compared as strings, so the result depends on the text and not on where it is stored.
        EXPECT_EQ(row.group, it != renamed.end() ? it->second : code) << id;

        // The digital voices (and the sampler) keep 17 and 24 free and put
        // the overdrive on 26; every other machine has it, or its level, on 17.
        const bool digitalCodes = (row.section <= 7) || (row.section >= 36 && row.section <= 38) || row.section == 44;
        // Picks the one code that carries the overdrive for this kind of machine: 26 for section
        // 0, where row 164 has it, and 17 for section 8, where it is row 271.
        const int code17Or26 = digitalCodes ? 26 : 17;
        if (digitalCodes)
        {
            EXPECT_NE(row.destinationCode, 17) << id;
            EXPECT_NE(row.destinationCode, 24) << id;
        }
        else if (row.destinationCode > 24)
        {
            EXPECT_EQ(id, 412) << "only CY Metallic's colour lies above 24";
        }
        // Looks only at rows that have the code, so a machine without such a row would pass here;
        // the comparison with the full listing is what notices that.
        if (row.destinationCode == code17Or26)
        {
            // Sections 32 and 33, NOIS and PULS, have an output level in the place of the
            // overdrive, in rows 440 and 448.
            const bool level = row.section == 32 || row.section == 33;
            EXPECT_STREQ(row.name, level ? "Level" : "Overdrive") << id;
        }
    }
}
} // namespace
} // namespace linqora::pembrak
