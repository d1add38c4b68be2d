<?xml version="1.0" encoding="utf-8"?>
<!--
  Body template of a room of a hotel: photos beside the room's name, type
  and features; then the page's text, the prices by season (only those in
  the hotel's currency for the page's language when it names one; in the
  association's catalogs the extra-person price is the twin-room price),
  the fixed-period prices with their extras and the persons a rate is for,
  the room's notes and the hotel's notes on the prices. A period whose text
  names a season is shown as that season with its dates; one without a
  text of its own is the high or the low season. A season is shown only
  with a price: no list of seasons without one. Dates are written in one
  form, the season dialog's ("01 July 2027", the month named in the page's
  language). On phones
  the price tables show each row as a block of labelled prices.
-->
<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:tolvex="urn:tolvex:xml-generation"
    exclude-result-prefixes="tolvex">

  <!-- The room, its price for each season, the seasons and the default currency. -->
  <tolvex:xml-generation-rule><TagName>Room</TagName><Action>Object</Action><ItemId>current</ItemId><ClassXmlTag>RoomInfo</ClassXmlTag></tolvex:xml-generation-rule>
  <tolvex:xml-generation-rule><TagName>SeasonPrices</TagName><Action>AllObjects</Action><ItemId>current</ItemId><ClassXmlTag>RoomSeasonPrice</ClassXmlTag></tolvex:xml-generation-rule>
  <tolvex:xml-generation-rule><TagName>Seasons</TagName><Action>AllChilds</Action><ItemId>SeasonsRoot</ItemId><ItemType>Season</ItemType><ClassXmlTag>CommonNames</ClassXmlTag><ClassXmlTag>ZOZSeason</ClassXmlTag></tolvex:xml-generation-rule>
  <tolvex:xml-generation-rule><TagName>DefaultCurrency</TagName><Action>Object</Action><ItemId>706</ItemId><ClassXmlTag>CatalogProperty</ClassXmlTag></tolvex:xml-generation-rule>

  <xsl:key name="season-name" match="Seasons/CommonNames" use="@ItemId"/>
  <xsl:key name="season-dates" match="Seasons/ZOZSeason" use="@ItemId"/>
  <xsl:key name="season-by-name" match="Seasons/CommonNames" use="normalize-space(ItemName)"/>

  <xsl:template name="body">
    <xsl:variable name="r" select="$page-root/Room/RoomInfo"/>
    <xsl:variable name="name"><xsl:call-template name="page-name"/></xsl:variable>
    <div class="detail">
      <xsl:variable name="more" select="$r/AdditionalPhotos[Image/ImageData/Size &gt; 0]"/>
      <xsl:if test="$r/RoomPhoto/Image[ImageData/Size &gt; 0] or $more">
        <div class="gallery">
          <xsl:if test="$r/RoomPhoto/Image[ImageData/Size &gt; 0]">
            <!-- The photo, linked to its large copy. -->
            <div class="gallery-main">
              <xsl:call-template name="photo">
                <xsl:with-param name="ref" select="$r/RoomPhoto"/>
                <xsl:with-param name="alt" select="$name"/>
                <xsl:with-param name="lazy" select="false()"/>
              </xsl:call-template>
            </div>
          </xsl:if>
          <xsl:if test="$more">
            <ul class="gallery-more">
              <xsl:attribute name="aria-label"><xsl:call-template name="res"><xsl:with-param name="id">pictures</xsl:with-param></xsl:call-template></xsl:attribute>
              <xsl:for-each select="$more">
                <!-- The thumbnail copy, linked to the full-size copy. -->
                <xsl:variable name="full" select="(Image/LargeItemId/Image[ImageData/Size &gt; 0] | Image)[last()]"/>
                <xsl:variable name="small" select="(Image/ThumbnailItemId[Image/ImageData/Size &gt; 0] | .)[last()]"/>
                <li><a href="../images/{$full/@ItemId}.{$full/ImageData/FileExt}">
                  <xsl:call-template name="image">
                    <xsl:with-param name="ref" select="$small"/>
                    <xsl:with-param name="alt" select="concat($name, ' (', position() + 1, ')')"/>
                  </xsl:call-template>
                </a></li>
              </xsl:for-each>
            </ul>
          </xsl:if>
        </div>
      </xsl:if>
      <div class="summary">
        <xsl:call-template name="page-heading"><xsl:with-param name="text" select="$name"/></xsl:call-template>
        <xsl:variable name="facts">
          <xsl:if test="normalize-space($r/RoomCategory)">
            <div class="fact">
              <dt><xsl:call-template name="res"><xsl:with-param name="id">room-type</xsl:with-param></xsl:call-template></dt>
              <dd><xsl:call-template name="list-text"><xsl:with-param name="node" select="$r/RoomCategory"/></xsl:call-template></dd>
            </div>
          </xsl:if>
          <xsl:if test="$r/NumRooms &gt; 0">
            <xsl:call-template name="fact"><xsl:with-param name="label">number-of-rooms</xsl:with-param><xsl:with-param name="value" select="$r/NumRooms"/></xsl:call-template>
          </xsl:if>
        </xsl:variable>
        <xsl:if test="normalize-space($facts)"><dl class="facts"><xsl:copy-of select="$facts"/></dl></xsl:if>
        <xsl:variable name="features" select="$r/Characteristics[normalize-space()] | $r/Smoking[normalize-space()]"/>
        <xsl:if test="$features or $r/Breakfast = 1">
          <ul class="tags">
            <xsl:attribute name="aria-label"><xsl:call-template name="res"><xsl:with-param name="id">room-features</xsl:with-param></xsl:call-template></xsl:attribute>
            <xsl:for-each select="$features">
              <li><xsl:call-template name="list-text"><xsl:with-param name="node" select="."/></xsl:call-template></li>
            </xsl:for-each>
            <xsl:if test="$r/Breakfast = 1"><li><xsl:call-template name="res"><xsl:with-param name="id">breakfast-included</xsl:with-param></xsl:call-template></li></xsl:if>
          </ul>
        </xsl:if>
        <xsl:variable name="other"><xsl:call-template name="text"><xsl:with-param name="nodes" select="$r/OtherCharacteristics"/></xsl:call-template></xsl:variable>
        <xsl:if test="normalize-space($other)"><p><xsl:value-of select="$other"/></p></xsl:if>
      </div>
    </div>
    <xsl:call-template name="page-text"><xsl:with-param name="part">top</xsl:with-param></xsl:call-template>
    <xsl:call-template name="season-prices"/>
    <xsl:call-template name="period-prices"><xsl:with-param name="r" select="$r"/></xsl:call-template>
    <xsl:variable name="notes"><xsl:call-template name="text"><xsl:with-param name="nodes" select="$r/SpecialNotes"/></xsl:call-template></xsl:variable>
    <xsl:if test="normalize-space($notes)"><p class="note"><xsl:call-template name="lines"><xsl:with-param name="text" select="$notes"/></xsl:call-template></p></xsl:if>
    <xsl:variable name="price-notes"><xsl:call-template name="text"><xsl:with-param name="nodes" select="$page-root/Company/HotelInfo/PriceNotes"/></xsl:call-template></xsl:variable>
    <xsl:if test="normalize-space($price-notes) and ($page-root/SeasonPrices/RoomSeasonPrice or $r/Price1 &gt; 0 or $r/Price2 &gt; 0)">
      <p class="note"><xsl:call-template name="lines"><xsl:with-param name="text" select="$price-notes"/></xsl:call-template></p>
    </xsl:if>
    <xsl:call-template name="page-text"><xsl:with-param name="part">bottom</xsl:with-param></xsl:call-template>
  </xsl:template>

  <!-- The price table by season; a column only for the prices some season
       has. The extra-person price is the twin room's in the association's
       catalogs (type 8), elsewhere the price for an additional person, in
       the last column. -->
  <xsl:variable name="twin-type" select="string($page-root/@CatalogType) = '8'"/>

  <xsl:template name="season-prices">
    <xsl:variable name="all-rows" select="$page-root/SeasonPrices/RoomSeasonPrice"/>
    <xsl:variable name="own-rows" select="$all-rows[$hotel-currency != ''][normalize-space(Currency) = $hotel-currency
                                          or (not(normalize-space(Currency)) and $catalog-currency = $hotel-currency)]"/>
    <xsl:variable name="rows" select="$own-rows | $all-rows[not($own-rows)]"/>
    <xsl:variable name="columns" select="$rows/SinglePrice[. &gt; 0] | $rows/DoublePrice[. &gt; 0] | $rows/ExtraPersonPrice[. &gt; 0]
                                         | $rows/TriplePrice[. &gt; 0] | $rows/QuadroPrice[. &gt; 0]"/>
    <xsl:if test="$columns">
      <section class="section" aria-labelledby="prices-title">
        <h2 id="prices-title" class="section-title"><xsl:call-template name="res"><xsl:with-param name="id">season-prices</xsl:with-param></xsl:call-template></h2>
        <div class="table-scroll" tabindex="0" role="group" aria-labelledby="prices-title">
          <table class="data-table stack-narrow">
            <thead>
              <tr>
                <th scope="col"><xsl:call-template name="res"><xsl:with-param name="id">season</xsl:with-param></xsl:call-template></th>
                <xsl:call-template name="season-columns"><xsl:with-param name="rows" select="$rows"/></xsl:call-template>
              </tr>
            </thead>
            <tbody>
              <xsl:for-each select="$rows">
                <tr>
                  <th scope="row">
                    <xsl:call-template name="season-name"><xsl:with-param name="id" select="Season/@ItemId"/></xsl:call-template>
                    <xsl:call-template name="season-dates"><xsl:with-param name="s" select="key('season-dates', Season/@ItemId)[1]"/></xsl:call-template>
                  </th>
                  <xsl:call-template name="season-columns"><xsl:with-param name="rows" select="$rows"/><xsl:with-param name="row" select="."/></xsl:call-template>
                </tr>
              </xsl:for-each>
            </tbody>
          </table>
        </div>
      </section>
    </xsl:if>
  </xsl:template>

  <!-- The price columns some season of Rows has, in order: header cells, or
       with Row that row's cells. -->
  <xsl:template name="season-columns">
    <xsl:param name="rows"/>
    <xsl:param name="row" select="/.."/>
    <xsl:call-template name="season-column"><xsl:with-param name="rows" select="$rows"/><xsl:with-param name="row" select="$row"/><xsl:with-param name="member">SinglePrice</xsl:with-param><xsl:with-param name="label">single-room</xsl:with-param></xsl:call-template>
    <xsl:if test="$twin-type">
      <xsl:call-template name="season-column"><xsl:with-param name="rows" select="$rows"/><xsl:with-param name="row" select="$row"/><xsl:with-param name="member">ExtraPersonPrice</xsl:with-param><xsl:with-param name="label">twin-room</xsl:with-param></xsl:call-template>
    </xsl:if>
    <xsl:call-template name="season-column"><xsl:with-param name="rows" select="$rows"/><xsl:with-param name="row" select="$row"/><xsl:with-param name="member">DoublePrice</xsl:with-param><xsl:with-param name="label">double-room</xsl:with-param></xsl:call-template>
    <xsl:call-template name="season-column"><xsl:with-param name="rows" select="$rows"/><xsl:with-param name="row" select="$row"/><xsl:with-param name="member">TriplePrice</xsl:with-param><xsl:with-param name="label">triple-room</xsl:with-param></xsl:call-template>
    <xsl:call-template name="season-column"><xsl:with-param name="rows" select="$rows"/><xsl:with-param name="row" select="$row"/><xsl:with-param name="member">QuadroPrice</xsl:with-param><xsl:with-param name="label">quadruple-room</xsl:with-param></xsl:call-template>
    <xsl:if test="not($twin-type)">
      <xsl:call-template name="season-column"><xsl:with-param name="rows" select="$rows"/><xsl:with-param name="row" select="$row"/><xsl:with-param name="member">ExtraPersonPrice</xsl:with-param><xsl:with-param name="label">additional-person</xsl:with-param></xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template name="season-column">
    <xsl:param name="rows"/>
    <xsl:param name="row"/>
    <xsl:param name="member"/>
    <xsl:param name="label"/>
    <xsl:if test="$rows/*[local-name() = $member][. &gt; 0]">
      <xsl:variable name="caption"><xsl:call-template name="res"><xsl:with-param name="id" select="$label"/></xsl:call-template></xsl:variable>
      <xsl:choose>
        <xsl:when test="$row">
          <td class="number" data-label="{$caption}">
            <xsl:call-template name="season-amount"><xsl:with-param name="value" select="$row/*[local-name() = $member]"/><xsl:with-param name="row" select="$row"/></xsl:call-template>
          </td>
        </xsl:when>
        <xsl:otherwise><th scope="col" class="number"><xsl:value-of select="$caption"/></th></xsl:otherwise>
      </xsl:choose>
    </xsl:if>
  </xsl:template>

  <!-- A season's name; "Season" for a season that no longer exists. -->
  <xsl:template name="season-name">
    <xsl:param name="id"/>
    <xsl:variable name="own"><xsl:call-template name="text"><xsl:with-param name="nodes" select="key('season-name', $id)[1]/ItemName"/></xsl:call-template></xsl:variable>
    <xsl:choose>
      <xsl:when test="normalize-space($own)"><xsl:value-of select="$own"/></xsl:when>
      <xsl:otherwise><xsl:call-template name="res"><xsl:with-param name="id">season</xsl:with-param></xsl:call-template></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A season's first and last day as dates, on a line of their own. -->
  <xsl:template name="season-dates">
    <xsl:param name="s"/>
    <xsl:if test="$s/FromYear &gt; 0 and $s/ToYear &gt; 0">
      <br/>
      <small>
        <xsl:call-template name="long-date"><xsl:with-param name="day" select="$s/FromDay"/><xsl:with-param name="month" select="$s/FromMonth"/><xsl:with-param name="year" select="$s/FromYear"/></xsl:call-template>
        <xsl:text> &#8211; </xsl:text>
        <xsl:call-template name="long-date"><xsl:with-param name="day" select="$s/ToDay"/><xsl:with-param name="month" select="$s/ToMonth"/><xsl:with-param name="year" select="$s/ToYear"/></xsl:call-template>
      </small>
    </xsl:if>
  </xsl:template>

  <!-- A day in the one form of the pages and of the season dialog: the day
       with two digits, the month's name in the page's language and the
       year ("01 July 2027"). -->
  <xsl:template name="long-date">
    <xsl:param name="day"/>
    <xsl:param name="month"/>
    <xsl:param name="year"/>
    <xsl:variable name="name"><xsl:call-template name="res"><xsl:with-param name="id" select="concat('month-', number($month))"/></xsl:call-template></xsl:variable>
    <xsl:value-of select="concat(format-number($day, '00'), ' ', $name, ' ', format-number($year, '0000'))"/>
  </xsl:template>

  <!-- A date typed as a text: written in the pages' form when it is a day
       in numbers ("2027-07-01"), else as typed. -->
  <xsl:template name="typed-date">
    <xsl:param name="text"/>
    <xsl:variable name="t" select="normalize-space($text)"/>
    <xsl:choose>
      <xsl:when test="string-length($t) = 10 and substring($t, 5, 1) = '-' and substring($t, 8, 1) = '-'
                      and translate($t, '0123456789', '') = '--'
                      and number(substring($t, 6, 2)) &gt;= 1 and number(substring($t, 6, 2)) &lt;= 12
                      and number(substring($t, 9, 2)) &gt;= 1 and number(substring($t, 9, 2)) &lt;= 31">
        <xsl:call-template name="long-date">
          <xsl:with-param name="day" select="substring($t, 9, 2)"/>
          <xsl:with-param name="month" select="substring($t, 6, 2)"/>
          <xsl:with-param name="year" select="substring($t, 1, 4)"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$t"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A season price with the row's currency; empty for none. -->
  <xsl:template name="season-amount">
    <xsl:param name="value"/>
    <xsl:param name="row"/>
    <xsl:if test="$value &gt; 0">
      <xsl:call-template name="amount">
        <xsl:with-param name="value" select="$value"/>
        <xsl:with-param name="currency">
          <xsl:choose>
            <xsl:when test="normalize-space($row/Currency)"><xsl:value-of select="$row/Currency"/></xsl:when>
            <xsl:otherwise><xsl:value-of select="$page-root/DefaultCurrency/CatalogProperty/PropertyValue"/></xsl:otherwise>
          </xsl:choose>
        </xsl:with-param>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- The room's own prices for two fixed periods, when it has them. -->
  <xsl:template name="period-prices">
    <xsl:param name="r"/>
    <xsl:if test="$r/Price1 &gt; 0 or $r/Price2 &gt; 0">
      <section class="section" aria-labelledby="rates-title">
        <h2 id="rates-title" class="section-title">
          <xsl:call-template name="res"><xsl:with-param name="id">prices</xsl:with-param></xsl:call-template>
        </h2>
        <xsl:variable name="rates"><xsl:call-template name="text"><xsl:with-param name="nodes" select="$r/Rates"/></xsl:call-template></xsl:variable>
        <xsl:if test="normalize-space($rates)"><p><xsl:value-of select="$rates"/></p></xsl:if>
        <xsl:if test="$r/PriceValidPeople1 &gt; 0">
          <p class="price-note">
            <xsl:call-template name="res"><xsl:with-param name="id">rate-persons</xsl:with-param></xsl:call-template>
            <xsl:value-of select="concat(': ', $r/PriceValidPeople1)"/>
          </p>
        </xsl:if>
        <xsl:variable name="extras-column" select="$r/Price1Ext &gt; 0 or $r/PriceAdd1 &gt; 0 or $r/Price2Ext &gt; 0 or $r/PriceAdd2 &gt; 0"/>
        <div class="table-scroll" tabindex="0" role="group" aria-labelledby="rates-title">
          <table class="data-table stack-narrow">
            <thead>
              <tr>
                <th scope="col"><xsl:call-template name="res"><xsl:with-param name="id">season</xsl:with-param></xsl:call-template></th>
                <th scope="col" class="number"><xsl:call-template name="res"><xsl:with-param name="id">price</xsl:with-param></xsl:call-template></th>
                <xsl:if test="$extras-column">
                  <th scope="col" class="number"><xsl:call-template name="res"><xsl:with-param name="id">extras</xsl:with-param></xsl:call-template></th>
                </xsl:if>
              </tr>
            </thead>
            <tbody>
              <xsl:call-template name="period-row">
                <xsl:with-param name="period">high-season</xsl:with-param>
                <xsl:with-param name="label" select="$r/Price1Text"/>
                <xsl:with-param name="from" select="$r/PriceValidStart1"/>
                <xsl:with-param name="to" select="$r/PriceValidEnd1"/>
                <xsl:with-param name="price" select="$r/Price1"/>
                <xsl:with-param name="extra" select="$r/PriceAdd1"/>
                <xsl:with-param name="ext" select="$r/Price1Ext"/>
                <xsl:with-param name="ext-text" select="$r/Price1ExtText"/>
                <xsl:with-param name="currency" select="$r/Currency"/>
                <xsl:with-param name="extras-column" select="$extras-column"/>
              </xsl:call-template>
              <xsl:call-template name="period-row">
                <xsl:with-param name="period">low-season</xsl:with-param>
                <xsl:with-param name="label" select="$r/Price2Text"/>
                <xsl:with-param name="from" select="$r/PriceValidStart2"/>
                <xsl:with-param name="to" select="$r/PriceValidEnd2"/>
                <xsl:with-param name="price" select="$r/Price2"/>
                <xsl:with-param name="extra" select="$r/PriceAdd2"/>
                <xsl:with-param name="ext" select="$r/Price2Ext"/>
                <xsl:with-param name="ext-text" select="$r/Price2ExtText"/>
                <xsl:with-param name="currency" select="$r/Currency"/>
                <xsl:with-param name="extras-column" select="$extras-column"/>
              </xsl:call-template>
            </tbody>
          </table>
        </div>
      </section>
    </xsl:if>
  </xsl:template>

  <!-- One period's row: named by the hotel's season whose name its
       description gives, with that season's dates; else by its description
       (or "High season", "Low season") with the dates typed for it. -->
  <xsl:template name="period-row">
    <xsl:param name="period"/>
    <xsl:param name="label"/>
    <xsl:param name="from"/>
    <xsl:param name="to"/>
    <xsl:param name="price"/>
    <xsl:param name="extra"/>
    <xsl:param name="ext"/>
    <xsl:param name="ext-text"/>
    <xsl:param name="currency"/>
    <xsl:param name="extras-column"/>
    <xsl:if test="$price &gt; 0">
      <xsl:variable name="cur">
        <xsl:choose>
          <xsl:when test="normalize-space($currency)"><xsl:value-of select="$currency"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="$page-root/DefaultCurrency/CatalogProperty/PropertyValue"/></xsl:otherwise>
        </xsl:choose>
      </xsl:variable>
      <xsl:variable name="text"><xsl:call-template name="text"><xsl:with-param name="nodes" select="$label"/></xsl:call-template></xsl:variable>
      <xsl:variable name="from-text"><xsl:call-template name="text"><xsl:with-param name="nodes" select="$from"/></xsl:call-template></xsl:variable>
      <xsl:variable name="to-text"><xsl:call-template name="text"><xsl:with-param name="nodes" select="$to"/></xsl:call-template></xsl:variable>
      <xsl:variable name="dates">
        <xsl:call-template name="typed-date"><xsl:with-param name="text" select="$from-text"/></xsl:call-template>
        <xsl:if test="normalize-space($from-text) and normalize-space($to-text)"><xsl:text> &#8211; </xsl:text></xsl:if>
        <xsl:call-template name="typed-date"><xsl:with-param name="text" select="$to-text"/></xsl:call-template>
      </xsl:variable>
      <xsl:variable name="season" select="key('season-by-name', normalize-space($text))[1]"/>
      <tr>
        <th scope="row">
          <xsl:choose>
            <xsl:when test="normalize-space($text) and $season">
              <xsl:call-template name="season-name"><xsl:with-param name="id" select="$season/@ItemId"/></xsl:call-template>
              <xsl:call-template name="season-dates"><xsl:with-param name="s" select="key('season-dates', $season/@ItemId)[1]"/></xsl:call-template>
            </xsl:when>
            <xsl:otherwise>
              <xsl:choose>
                <xsl:when test="normalize-space($text)"><xsl:value-of select="$text"/></xsl:when>
                <xsl:otherwise><xsl:call-template name="res"><xsl:with-param name="id" select="$period"/></xsl:call-template></xsl:otherwise>
              </xsl:choose>
              <xsl:if test="normalize-space($dates)"><br/><small><xsl:value-of select="$dates"/></small></xsl:if>
            </xsl:otherwise>
          </xsl:choose>
        </th>
        <td class="number">
          <xsl:attribute name="data-label"><xsl:call-template name="res"><xsl:with-param name="id">price</xsl:with-param></xsl:call-template></xsl:attribute>
          <xsl:call-template name="amount"><xsl:with-param name="value" select="$price"/><xsl:with-param name="currency" select="$cur"/></xsl:call-template>
        </td>
        <xsl:if test="$extras-column">
        <td class="number">
          <xsl:attribute name="data-label"><xsl:call-template name="res"><xsl:with-param name="id">extras</xsl:with-param></xsl:call-template></xsl:attribute>
          <xsl:if test="$ext &gt; 0">
            <xsl:variable name="ext-label"><xsl:call-template name="text"><xsl:with-param name="nodes" select="$ext-text"/></xsl:call-template></xsl:variable>
            <xsl:choose>
              <xsl:when test="normalize-space($ext-label)"><xsl:value-of select="$ext-label"/></xsl:when>
              <xsl:otherwise><xsl:call-template name="res"><xsl:with-param name="id">extra-price</xsl:with-param></xsl:call-template></xsl:otherwise>
            </xsl:choose>
            <xsl:text>: </xsl:text>
            <xsl:call-template name="amount"><xsl:with-param name="value" select="$ext"/><xsl:with-param name="currency" select="$cur"/></xsl:call-template>
            <xsl:if test="$extra &gt; 0"><br/></xsl:if>
          </xsl:if>
          <xsl:if test="$extra &gt; 0">
            <xsl:call-template name="res"><xsl:with-param name="id">additional-person</xsl:with-param></xsl:call-template>
            <xsl:text>: </xsl:text>
            <xsl:call-template name="amount"><xsl:with-param name="value" select="$extra"/><xsl:with-param name="currency" select="$cur"/></xsl:call-template>
          </xsl:if>
        </td>
        </xsl:if>
      </tr>
    </xsl:if>
  </xsl:template>

</xsl:stylesheet>
