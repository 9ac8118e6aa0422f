// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs a WebAssembly program built with emscripten's STANDALONE_WASM under node's WASI, with the
// arguments given after it, and exits with its status.
//   node --no-warnings run_wasi.mjs PROGRAM.wasm [ARGUMENTS...]
import { readFile } from 'node:fs/promises';
import { argv, exit } from 'node:process';
import { WASI } from 'node:wasi';

const [program, ...programArguments] = argv.slice(2);
const wasi = new WASI({ version: 'preview1', args: [program, ...programArguments], returnOnExit: true });
const module = await WebAssembly.compile(await readFile(program));
// Memory may grow; nothing here keeps a view of it to renew.
const env = { emscripten_notify_memory_growth() {} };
// wasiImport rather than getImportObject(), which Debian 12's node 18 lacks.
const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: wasi.wasiImport, env });
exit(wasi.start(instance));
