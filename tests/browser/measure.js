// Injected into a test copy of the report page (the page itself has no script): measures the
// laid-out page and writes what it found, as JSON, into a <pre> element of the id
// "radovex-measure" at the end of the body, which `chromium --dump-dom` then hands back.
(function () {
  "use strict";
  const tolerance = 1; // px, or user units of an SVG
  const problems = [];

  function describe(el) {
    let name = el.tagName.toLowerCase();
    if (el.id) name += "#" + el.id;
    const cls = el.getAttribute("class");
    if (cls) name += "." + cls.trim().split(/\s+/).join(".");
    const section = el.closest("section[id]");
    if (section && section !== el) name += " in section#" + section.id;
    return name;
  }

  // Every box of the page: its content must fit it. Elements inside an SVG are checked below,
  // against the SVG's viewBox; inline boxes have no size of their own (clientWidth 0).
  let boxes = 0;
  for (const el of document.body.querySelectorAll("*")) {
    if (el.id === "radovex-measure") continue;
    if (el.ownerSVGElement) continue;
    if (el.clientWidth === 0 && el.clientHeight === 0) continue;
    boxes += 1;
    if (el.scrollWidth > el.clientWidth + tolerance) {
      problems.push(describe(el) + ": content " + el.scrollWidth + " px wide in a box " + el.clientWidth + " px wide");
    }
    if (el.scrollHeight > el.clientHeight + tolerance) {
      problems.push(describe(el) + ": content " + el.scrollHeight + " px high in a box " + el.clientHeight + " px high");
    }
  }
  const page = document.documentElement;
  if (page.scrollWidth > window.innerWidth + tolerance) {
    problems.push("the page is " + page.scrollWidth + " px wide in a window " + window.innerWidth + " px wide");
  }

  // Every text of every SVG: its box, taken back into the SVG's own units, must lie within the
  // viewBox.
  let texts = 0;
  for (const svg of document.querySelectorAll("svg")) {
    const box = svg.viewBox.baseVal;
    if (!box || box.width === 0 || box.height === 0) {
      problems.push(describe(svg) + ": no viewBox");
      continue;
    }
    const toUser = svg.getScreenCTM().inverse();
    for (const text of svg.querySelectorAll("text")) {
      texts += 1;
      const r = text.getBoundingClientRect();
      const a = new DOMPoint(r.left, r.top).matrixTransform(toUser);
      const b = new DOMPoint(r.right, r.bottom).matrixTransform(toUser);
      const left = Math.min(a.x, b.x), right = Math.max(a.x, b.x);
      const top = Math.min(a.y, b.y), bottom = Math.max(a.y, b.y);
      if (left < box.x - tolerance || top < box.y - tolerance ||
          right > box.x + box.width + tolerance || bottom > box.y + box.height + tolerance) {
        problems.push(describe(svg) + ": text \"" + text.textContent + "\" spans " +
                      [left, top, right, bottom].map((v) => v.toFixed(1)).join(" ") +
                      ", outside the viewBox " + [box.x, box.y, box.x + box.width, box.y + box.height].join(" "));
      }
    }
  }

  // Outside text stands in a <bdi> of its own, and a direction control in it is shown, not
  // obeyed: its characters are laid out in their own order, left to right, and the page's words
  // after it stay after it. (Text in a right-to-left script would rightly run the other way.)
  const rightToLeft = /[\u0590-\u08FF\uFB1D-\uFDFF\uFE70-\uFEFF]/;
  let isolated = 0;
  const range = document.createRange();
  const charBox = (node, i) => {
    range.setStart(node, i);
    range.setEnd(node, i + 1);
    const r = range.getBoundingClientRect();
    return r.width === 0 && r.height === 0 ? null : r;
  };
  for (const bdi of document.querySelectorAll("bdi")) {
    if (rightToLeft.test(bdi.textContent)) continue;
    isolated += 1;
    let last = null, wrong = false;
    const follows = (r) => {
      if (r === null) return;
      if (last !== null && Math.abs(r.top - last.top) < tolerance && r.left < last.left - tolerance) wrong = true;
      last = r;
    };
    const walker = document.createTreeWalker(bdi, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      for (let i = 0; i < node.length; i++) follows(charBox(node, i));
    }
    const after = bdi.nextSibling;
    if (after && after.nodeType === Node.TEXT_NODE && after.length > 0) follows(charBox(after, 0));
    if (wrong) problems.push(describe(bdi.parentElement) + ": \"" + bdi.textContent + "\" and what follows it are not laid out in order");
  }

  const out = document.createElement("pre");
  out.id = "radovex-measure";
  out.textContent = JSON.stringify({
    window: [window.innerWidth, window.innerHeight],
    pageHeight: page.scrollHeight,
    boxes: boxes,
    texts: texts,
    isolated: isolated,
    problems: problems,
  });
  document.body.appendChild(out);
})();
